/*
 * Opens the context menu as a popup page and hands the key chosen there to a script callback,
 * logging an error that the callback throws. show() itself returns without the answer; the
 * coroutine behind it waits.
 */
#include "shared/views/prompts/Menus.h"

#include "core/router/Router.h"

namespace jorvex {
namespace {

Task<> runMenu(QQuickItem*, Page menu, QJSValue chosen)
{
    const auto key = (co_await appRouterProvider().show(menu)).toString();
    if (const auto outcome = chosen.call({key}); outcome.isError())
        qWarning().noquote() << "[Uncaught]" << outcome.toString();
}

} // namespace

void Menus::show(QQuickItem* item, qreal x, qreal y, const QVariantList& actions, const QJSValue& chosen)
{
    runMenu(
        item,
        popupPage("Jorvex.Views/ContextMenu", {{"position", item->mapToScene({x, y})}, {"actions", actions}}),
        chosen);
}

} // namespace jorvex
