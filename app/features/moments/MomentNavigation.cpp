/*
 * Builds the pages for a post and the emoji panel and shows them through the router, or puts the
 * post in the desktop panel. The post itself travels with its id, so the receiver has a copy at
 * hand.
 */
#include "features/moments/MomentNavigation.h"

#include "core/router/Address.h"
#include "core/router/DesktopSelection.h"
#include "core/router/Router.h"

namespace jorvex {

void openEmojiPanel(QQuickItem* editor)
{
    auto& router = appRouterProvider();
    auto page = router.pageFor(QStringLiteral("/emoji-panel"));
    // The editor is passed as a pointer and stays owned by the view it belongs to.
    page.arguments.insert("target", QVariant::fromValue(editor));
    router.show(page);
}

void openMomentDetail(const Moment& moment, bool embedded, bool focusComment)
{
    if (embedded) {
        desktopSelectionProvider().setPanel({.panelType = DesktopPanelType::momentDetail,
                                             .targetId = moment.id,
                                             .moment = QVariant::fromValue(moment)});
        return;
    }
    appRouterProvider().show(momentDetailPage(moment, focusComment));
}

Page momentDetailPage(const Moment& moment, bool focusComment)
{
    auto page = appRouterProvider().pageFor(makeAddress({"moment", moment.id}));
    page.arguments.insert("moment", QVariant::fromValue(moment));
    page.arguments.insert("focusComment", focusComment);
    return page;
}

} // namespace jorvex
