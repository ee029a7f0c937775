/*
 * Turns clicks in the top bar into a sheet, a menu, a panel or a route, according to the kind of
 * conversation and whether it is embedded in the desktop shell. The sheet and the channel menu
 * answer with a key, and the method that waited for it starts the matching action. Embedded
 * conversations show rooms and settings by setting the desktop selection's panel, while others
 * push pages. Actions that change something on the server touch local state only after the server
 * has agreed.
 */
#include "features/chat/conversation/header/ConversationMenus.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/api/ChatService.h"
#include "core/utils/Text.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

// Both arguments are kept as references, so they must outlive this object.
ConversationMenus::ConversationMenus(ConversationContext& context, Navigator& navigator)
    : context_(context), navigator_(navigator)
{
}

void ConversationMenus::showChatInfo()
{
    // The self chat is tested first because it has no peer whose profile could be shown.
    if (context_.isSelf())
        showInfoSheet();
    else if (context_.isPrivate())
        showPeerProfile();
    else
        showRoomProfile();
}

// The corner matters only to the channel menu; the sheet and the room profile ignore it.
void ConversationMenus::showMore(const QPointF& corner)
{
    if (context_.isPrivate())
        showInfoSheet();
    else if (context_.isGroup())
        showRoomProfile();
    else
        showChannelMenu(corner);
}

void ConversationMenus::showRoomProfile()
{
    // Callers come here for groups and channels only, so whatever is not a group is taken for a
    // channel.
    const auto panel = context_.isGroup() ? DesktopPanelType::group : DesktopPanelType::channel;
    if (context_.isEmbedded())
        desktopSelectionProvider().setPanel({panel, context_.chatId(), context_.title(), context_.avatar()});
    else
        appRouterProvider().push(
            makeAddress({chatItemTypeName(context_.type()), context_.chatId(), "profile"},
                        {{"name", context_.title()}, {"avatar", context_.avatar()}}));
}

Task<> ConversationMenus::showPeerProfile()
{
    // Finding the peer may take a while, so title and avatar are read after the wait. With no peer
    // found the click has no effect.
    const auto peer = co_await context_.resolvePrivatePeer();
    if (!peer.isEmpty())
        context_.openUserProfile(peer, context_.title(), context_.avatar());
}

Task<> ConversationMenus::showInfoSheet()
{
    // The sheet may outlive this page, so it is given the chat and not the context.
    Page sheet{"Jorvex.Conversation/ConversationInfoPage",
               {{"chatId", context_.chatId()},
                {"name", context_.title()},
                {"avatar", context_.avatar()},
                {"embedded", context_.isEmbedded()}}};
    if (context_.isEmbedded())
        sheet.presentation = Page::Presentation::dialog;

    // An answer that matches none of the keys, such as empty text, does nothing. The chosen action
    // is started and not awaited, so this coroutine ends while that one may still run.
    const auto choice = (co_await appRouterProvider().show(sheet)).toString();
    if (choice == "profile")
        showPeerProfile();
    else if (choice == "createGroup")
        createGroupWithPeer();
    else if (choice == "settings")
        openChatSettings();
    else if (choice == "search")
        searchMessages();
    else if (choice == "clear")
        clearSelfChatHistory();
}

void ConversationMenus::openChatSettings()
{
    // The settings of all conversations; in the shell they take the panel beside this one.
    if (context_.isEmbedded())
        desktopSelectionProvider().setPanel({DesktopPanelType::settingsChatSettings, "settingsChatSettings"});
    else
        appRouterProvider().push("/settings/chat-settings");
}

// The corner is copied, unlike in showMore(), because a coroutine may go on after its caller's
// reference has expired.
Task<> ConversationMenus::showChannelMenu(QPointF corner)
{
    QList<MobileAction> actions{
        {"search", localized("search"), "search"},
        {"favorites", localized("favorite"), "bookmark_border"},
    };
    // The owner cannot leave the channel, only hand it on or delete it.
    if (context_.myRole() != ChatRole::owner)
        actions.append({.key = "leave",
                        .label = localized("unsubscribe"),
                        .icon = "logout",
                        .destructive = true,
                        .separated = true});
    // This relies on the order of the ChatRole values. Prepending puts the entry on top although
    // it is added last: an admin sees manage, search, favorites, leave, and a role below admin
    // sees search, favorites, leave.
    if (context_.myRole() >= ChatRole::admin)
        actions.prepend({"manage", localized("manage_channel"), "settings"});

    const auto choice = co_await showContextMenu(corner, actions);
    if (choice == "manage")
        openChannelEditor();
    else if (choice == "search")
        searchMessages();
    else if (choice == "favorites")
        context_.openFavorites();
    else if (choice == "leave")
        unsubscribe();
}

void ConversationMenus::openChannelEditor()
{
    // The same description serves both ways: as the panel itself, or as the source of the page
    // that pageFor() makes.
    const DesktopProfileInfo editor{DesktopPanelType::channelEdit, context_.chatId()};
    // On its own route the conversation covers the shell, where a panel could not be seen.
    if (context_.isEmbedded())
        desktopSelectionProvider().setPanel(editor);
    else
        navigator_.push(appRouterProvider().pageFor(editor));
}

Task<> ConversationMenus::searchMessages()
{
    const auto hit =
        co_await navigator_.push({"Jorvex.Conversation/ChatSearchMessagesPage",
                                  {{"chatId", context_.chatId()}, {"chatName", context_.title()}}});
    // The search page closes with the id of the chosen message. Leaving it without a choice gives
    // empty text, and then the conversation must not jump.
    if (!hit.toString().isEmpty())
        emit context_.requests()->jumpRequested(hit.toString());
}

Task<> ConversationMenus::createGroupWithPeer()
{
    // The new group starts with this peer as a member, so without a peer there is no page to open.
    const auto peer = co_await context_.resolvePrivatePeer();
    if (!peer.isEmpty())
        appRouterProvider().push(makeAddress({"create-group"}, {{"member", peer}}));
}

Task<> ConversationMenus::unsubscribe()
{
    const auto choice = co_await socialChoices({
        .title = pickText("取消订阅「%1」？", "取消訂閱「%1」？", "Unsubscribe from \"%1\"?")
                     .arg(context_.title()),
        .message = pickText("取消订阅后将不再接收此频道的消息", "取消訂閱後將不再接收此頻道的訊息",
                            "You will no longer receive messages from this channel"),
        .actions = {{.key = "leave", .label = localized("unsubscribe"), .destructive = true}},
    });
    // There is a single action, so any answer that is not empty means leaving.
    if (choice.isEmpty())
        co_return;

    const auto result = co_await chatListProvider().joining().leave(context_.chatId());
    if (!result.success) {
        // The server's own words come first; the general text stands in when they are blank.
        AppSnackBar::plain(firstNonBlank({result.error, pickText("操作失败，请重试", "操作失敗，請重試",
                                                                 "Action failed. Please try again.")}));
        co_return;
    }
    // All local traces go only after the server has confirmed, so a failed attempt leaves the
    // conversation usable. The desktop selection forgets the chat in both layouts, but only a
    // conversation on its own route has to navigate away.
    invalidateChatDetail(context_.chatId());
    desktopSelectionProvider().forgetChat(context_.chatId());
    if (!context_.isEmbedded())
        appRouterProvider().go("/home");
}

Task<> ConversationMenus::clearSelfChatHistory()
{
    const bool confirmed = co_await confirm({
        .title = localized("clear_conversation_history"),
        .message = pickText("清空后自己会话的历史消息将不再显示，且无法恢复。",
                            "清空後自己會話的歷史訊息將不再顯示，且無法復原。",
                            "The self conversation history will no longer be shown and cannot be restored."),
        .confirmLabel = pickText("清空", "清空", "Clear"),
        .destructive = true,
    });
    if (!confirmed)
        co_return;

    // The server clears first. If it refuses, the local messages stay and the user gets a warning.
    const auto response = co_await chatServiceProvider().clearChatHistory(context_.chatId());
    if (!response.isSuccess()) {
        AppSnackBar::warning(
            localizeServerMessage(response.message, {"清空失败", "清空失敗", "Could not clear history"}));
        co_return;
    }
    // The steps are awaited in turn: the open timeline is emptied, the inbox is loaded again, and
    // success is reported after both.
    co_await context_.messages().timeline().clear();
    co_await chatListProvider().loader().loadFromServer();
    AppSnackBar::info(localized("chat_history_cleared"));
}

} // namespace jorvex
