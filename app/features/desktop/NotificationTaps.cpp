/*
 * Turns a tap on a desktop toast into an open conversation. The window is restored first, whatever
 * the payload holds; the payload is then decoded against the signed-in user's id, and the chat
 * opens either in the shell's selection or as a pushed page.
 */
#include "features/desktop/NotificationTaps.h"

#include "core/router/Router.h"
#include "core/services/desktop/alerts/ChatNotification.h"
#include "core/services/desktop/window/WindowService.h"
#include "core/services/session/AuthService.h"
#include "domain/chat/list/ChatListNotifier.h"

#include <QUrlQuery>

namespace jorvex {
namespace {

// True only with a single page on the stack and one of the shell's tabs as its path.
bool showsOnlyTheShell(const Router& router)
{
    static const QStringList shellPaths{"/home", "/contacts", "/discover", "/circle", "/portal", "/settings"};
    return router.navigator() && router.navigator()->depth() == 1 &&
           shellPaths.contains(Address(router.location()).path);
}

void navigateToChat(const ChatNotificationTarget& target)
{
    // The inbox row supplies the name, avatar and type if there is one; otherwise only the id and
    // the payload's kind are known.
    SelectedChatInfo chat{target.chatId};
    if (const auto row = chatListProvider().find(target.chatId))
        chat = {row->id, row->name, row->avatar, chatItemTypeName(row->type)};
    else if (!target.kind.isEmpty())
        chat.chatType = target.kind;

    auto& router = appRouterProvider();
    // Only paths are compared, so a chat already open under another name or avatar in its query is
    // not pushed a second time.
    if (showsOnlyTheShell(router))
        desktopSelectionProvider().openChat(chat);
    else if (Address(router.location()).path != Address(chat.address()).path)
        router.push(chat.address());
}

} // namespace

void handleNotificationTap(const QString& payload)
{
    windowServiceProvider().restoreFromTray();
    const auto& auth = authServiceProvider();
    const auto target = decodeChatNotification(payload, auth.userId());
    if (!auth.isAuthenticated() || !target)
        return;
    // Without the account's name, only the inbox can tell that the conversation is this user's.
    if (QUrlQuery(QUrl(payload.trimmed())).hasQueryItem("account") || chatListProvider().find(target->chatId))
        navigateToChat(*target);
}

} // namespace jorvex
