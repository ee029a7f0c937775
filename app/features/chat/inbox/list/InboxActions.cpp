/*
 * Turns the gestures and menu choices of the inbox into changes of conversations, pins and
 * navigation. Menus, swipes and the preview all come down to short text keys, and most row actions
 * meet in one dispatcher that maps the key to an action. Each opening step splits on `embedded_`:
 * inside the home shell it usually changes the shared desktop selection, otherwise it goes through
 * the router. Whatever waits for a prompt, a menu or the server is a coroutine that takes its
 * arguments by value, because the QML call that started it may be over before it resumes.
 */
#include "features/chat/inbox/list/InboxActions.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Text.h"
#include "domain/chat/summaries/InboxArrangement.h"
#include "features/chat/inbox/create/CreateSheets.h"
#include "features/chat/inbox/list/InboxSelection.h"
#include "features/chat/pinning/ConversationPinAction.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

// Counted in graphemes, so that cutting a long name in the delete prompt does not split an emoji
// or a combined character.
constexpr int longestNameInPrompt = 60;

// Names what a tap will do, not the present state: a pinned row offers to unpin.
QString pinLabel(bool pinned)
{
    return pinned ? localized("unpin") : localized("pin");
}

// The keys are those that `swipeActionFromKey` understands, so `runRowMenu` can pass the chosen
// one straight to `handleSwipeAction`. Labels and icons show the state that the tap leads to.
QList<MobileAction> rowMenu(const ChatItem& chat)
{
    const bool isRead = chat.unreadCount <= 0;
    return {
        {.key = "read",
         .label = isRead ? pickText("标为未读", "標為未讀", "Mark as unread")
                         : pickText("标为已读", "標為已讀", "Mark as read"),
         .icon = isRead ? "mark_chat_unread" : "mark_chat_read",
         .iconColor = QColor(0x238659)},
        {.key = "pin", .label = pinLabel(chat.isPinned), .icon = "push_pin", .iconColor = QColor(0x8E8E93)},
        {.key = "mute",
         .label = chat.isMuted ? localized("unmute") : localized("mute"),
         .icon = chat.isMuted ? "notifications" : "notifications_off",
         .iconColor = QColor(0xFF9500)},
        {.key = "remove",
         .label = localized("delete"),
         .icon = "delete",
         .destructive = true,
         .separated = true}};
}

QList<MobileAction> createMenu(bool embedded)
{
    QList<MobileAction> entries{{"group", localized("create_group_chat"), "group_add"},
                                {"friend", localized("add_friend"), "person_add"},
                                {"channel", localized("new_channel_entry"), "campaign"}};
    // Index 2 puts the entry between adding a friend and the new channel, giving group, friend,
    // assistant, channel.
    if (embedded)
        entries.insert(2, {"assistant", localized("file_transfer_assistant"), "folder"});
    return entries;
}

QList<MobileAction> moreMenu()
{
    return {{"edit", localized("edit"), "edit"},
            {"folders", pickText("会话分组", "會話分組", "Chat folders"), "filter_list"}};
}

// Every kind other than the bulletin's counts as the file assistant, an unknown or empty one too.
InboxUtilityRow utilityRowOf(const QString& kind)
{
    return kind == utilityRowName(InboxUtilityRow::bulletin) ? InboxUtilityRow::bulletin
                                                             : InboxUtilityRow::fileAssistant;
}

} // namespace

void InboxActions::openChat(const ChatItem& chat)
{
    if (embedded_)
        selection_.openChat(selectedChatInfo(chat));
    else
        router().push(selectedChatInfo(chat).address());
}

// Asks for a private chat with the contact and opens what comes back. Without a chat nothing
// opens, and a short notice tells the user to try again.
Task<> InboxActions::openChatWith(ContactItem contact)
{
    // The `uuid` is preferred; `id` serves only when the former is blank.
    const auto userId = firstNonBlank({contact.uuid, contact.id});
    if (const auto chat = co_await chats_.joining().createPrivateChat(contact.avatar, userId, contact.name))
        openChat(*chat);
    else
        AppSnackBar::plain(pickText("打开聊天失败，请重试", "打開聊天失敗，請重試",
                                    "Failed to open chat. Please try again."));
}

void InboxActions::openSearch()
{
    if (embedded_)
        selection_.setPanel({DesktopPanelType::search, "search"});
    else
        router().push("/search");
}

void InboxActions::openFileAssistant()
{
    if (embedded_)
        selection_.selectFileAssistant();
    else
        router().show(
            router().pageFor(DesktopProfileInfo{DesktopPanelType::fileAssistant, "file-assistant"}));
}

void InboxActions::openBulletins()
{
    router().show({"Jorvex.Bulletins/BulletinHistoryPage"});
}

// A key that names no action, the empty one included, gives an empty optional, which equals none
// of the four values, so nothing happens. Deletion asks first when embedded and goes ahead at once
// otherwise.
void InboxActions::handleSwipeAction(const ChatItem& chat, const QString& key)
{
    const auto action = swipeActionFromKey(key);
    if (action == SwipeAction::pin)
        runConversationPinAction(this, chats_.actions().togglePin(chat.id));
    else if (action == SwipeAction::mute)
        chats_.actions().toggleMute(chat.id);
    else if (action == SwipeAction::read)
        chats_.actions().toggleUnread(chat.id);
    else if (action == SwipeAction::remove) // A touch row has asked already.
        embedded_ ? confirmDeleteChat(chat) : deleteChat(chat.id);
}

// Changes nothing until the user agrees. The copy of the chat keeps its id and name valid while
// the prompt is open.
Task<> InboxActions::confirmDeleteChat(ChatItem chat)
{
    const auto message =
        pickText("将移除「%1」会话并清空本机聊天记录，不影响对方的记录。",
                 "將移除「%1」對話並清空本機聊天記錄，不影響對方的記錄。",
                 "Remove “%1” and clear its history on this device. Other participants keep their history.");
    if (!co_await confirmRemoval(pickText("删除聊天？", "刪除聊天？", "Delete chat?"),
                                 message.arg(firstGraphemes(chat.name, longestNameInPrompt))))
        co_return;
    // The shell must not go on showing a conversation that is about to go, so the selection is
    // emptied before the deletion starts. Another open conversation is left alone.
    if (selection_.chat().conversationId == chat.id)
        selection_.setChat({});
    deleteChat(chat.id);
}

Task<> InboxActions::deleteChat(QString chatId)
{
    if (!co_await chats_.actions().deleteChat(chatId))
        AppSnackBar::plain(
            pickText("已在本机删除，但服务器未能移除该会话，它可能会再次出现",
                     "已在本機刪除，但伺服器未能移除該對話，它可能會再次出現",
                     "Deleted on this device, but the server kept the chat, so it may come back."));
}

Task<> InboxActions::runRowMenu(ChatItem chat, QPointF position)
{
    handleSwipeAction(chat, co_await showContextMenu(position, rowMenu(chat)));
}

// The dialog's result is a key: "open", or the name of a row action. Removal is sent to the prompt
// directly, since `handleSwipeAction` would delete without asking when the inbox is not embedded.
Task<> InboxActions::runPreview(ChatItem chat)
{
    const auto result = co_await router().show(
        popupPage("Jorvex.Inbox/ChatPreviewDialog", {{"chat", QVariant::fromValue(chat)}}));
    const auto key = result.toString();
    if (key == "open")
        openChat(chat);
    else if (swipeActionFromKey(key) == SwipeAction::remove)
        confirmDeleteChat(chat);
    else
        handleSwipeAction(chat, key);
}

// Embedded, a hold switches the pin at once; standing alone it offers the choice on a sheet first.
void InboxActions::holdUtilityRow(const QString& kind)
{
    if (embedded_)
        togglePin(utilityRowOf(kind));
    else
        runPinMenu(kind, std::nullopt);
}

// There is a single entry, so any answer that is not empty means that the pin should be switched.
// The label is settled before the wait, from the pins as they are then.
Task<> InboxActions::runPinMenu(QString kind, std::optional<QPointF> position)
{
    const auto row = utilityRowOf(kind);
    const QList<MobileAction> entry{{"pin", pinLabel(pins_.pinned().contains(row)), "push_pin"}};
    // Only the chosen branch runs: a context menu at the position, or a sheet when there is none.
    const auto chosen =
        co_await (position ? showContextMenu(*position, entry) : socialChoices({.actions = entry}));
    if (!chosen.isEmpty())
        togglePin(row);
}

// A runtime error from the switch ends here as a notice, so it reaches neither QML nor the
// coroutine that called.
void InboxActions::togglePin(InboxUtilityRow row)
{
    try {
        pins_.toggle(row);
    } catch (const std::runtime_error&) {
        AppSnackBar::plain("置顶设置保存失败");
    }
}

Task<> InboxActions::runCreateMenu(QRectF anchor)
{
    // Editing and folders are offered only when embedded; standing alone the extra list is empty,
    // so those two keys are not among the choices.
    const auto key = co_await showQuickActions(anchor, createMenu(embedded_), localized("more"),
                                               embedded_ ? moreMenu() : QList<MobileAction>());
    // For "friend" the embedded case is tested first; the plain test below it would otherwise
    // catch both. A key that matches nothing ends the menu without effect.
    if (key == "group")
        showCreateGroupSheet();
    else if (key == "channel")
        showCreateChannelSheet();
    else if (key == "friend" && embedded_)
        selection_.setPanel({DesktopPanelType::searchUsers, "search_users"});
    else if (key == "friend")
        router().push("/search-users");
    else if (key == "assistant")
        openFileAssistant();
    else if (key == "edit")
        chatEditModeProvider().set(true);
    else if (key == "folders")
        emit folderTabsToggled();
}

Task<> InboxActions::runNewChat()
{
    const auto chosen = co_await router().show(sheetPage("Jorvex.Inbox/NewChatSheet"));
    // The sheet answers with a contact's id. If the contact list finds no one under it, no chat is
    // opened.
    if (const auto contact = contactListProvider().find(chosen.toString()))
        openChatWith(*contact);
}

} // namespace jorvex
