/*
 * Keeps the inbox page in step with the arrangement, the chats, the socket and the desktop
 * selection. Their signals are mapped to narrower ones of the page, so that only the properties
 * concerned are read again. The arrangement supplies the row layout, while the status, the utility
 * rows and the folder tabs are worked out when they are read.
 */
#include "features/chat/inbox/list/ChatPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/utils/Counts.h"

namespace jorvex {
namespace {

constexpr int longestSubtitle = 240;

QString oneLine(const QString& text)
{
    // Cutting first limits how much text has to be simplified. Line breaks and runs of spaces
    // become single spaces, so the result may be shorter than the limit but not longer.
    return text.left(longestSubtitle).simplified();
}

} // namespace

void ChatPageState::start()
{
    connect(&arrangement_, &InboxArrangement::changed, this, &ChatPageState::arrange);
    // Through this and the next connection each changed(), such as the one from arrange(), also
    // refreshes the status and the tabs.
    connect(this, &PageState::changed, this, &ChatPageState::statusChanged);
    connect(this, &PageState::changed, this, &ChatPageState::folderTabsChanged);
    connect(&chats_, &ChatListNotifier::chatsChanged, this, &ChatPageState::folderTabsChanged);
    connect(&chats_, &ChatListNotifier::stateChanged, this, &ChatPageState::statusChanged);
    connect(&rows_, &ListModelBase::countChanged, this, &ChatPageState::statusChanged);
    connect(&socket_, &WebSocketService::stateChanged, this, &ChatPageState::statusChanged);
    connect(&desktop_, &DesktopSelection::changed, this, &ChatPageState::openChanged);

    selection_.leave();
    // The tabs start hidden, and a folder that nobody can see would hide conversations without saying so.
    folders_.selectFolder(0);
    refresher_.start();
    // The connections report later changes only, so the first layout is fetched directly.
    arrange();
}

void ChatPageState::arrange()
{
    rows_.setLayout(arrangement_.layout());
    emit changed();
}

QString ChatPageState::connectionNote() const
{
    if (socket_.isConnected())
        return {};
    // Every state other than connected and disconnected reads as connecting.
    return localized(socket_.state() == WSConnectionState::disconnected ? "offline" : "connecting");
}

ChatPageState::Status ChatPageState::status() const
{
    // Conversations that are already listed win over an error, so a failed reload does not replace
    // them. Rows without a chat do not count.
    if (std::ranges::any_of(rows_.rows(), [](const InboxRow& row) { return row.chat != nullptr; }))
        return Listed;
    const auto& state = chats_.state();
    // An old error is ignored while a new attempt is running.
    if (!state.error.isEmpty() && !state.isLoading)
        return Failed;
    const bool hasNews = arrangement_.fileAssistant().latest || !arrangement_.bulletins().list.isEmpty();
    // The support contact counts as content by itself, the utility rows only when they are shown
    // and there is a transfer or a bulletin.
    if (arrangement_.supportWithoutChat() || (showsUtilities() && hasNews))
        return Listed;
    // Loading is reported only before the first initialization; an empty inbox that reloads later
    // stays Empty.
    return !state.isInitialized && state.isLoading ? Loading : Empty;
}

UtilitySummary ChatPageState::fileAssistant() const
{
    const auto& state = arrangement_.fileAssistant();
    // Before the first transfer the subtitle explains the row and the time is an invalid
    // QDateTime.
    return {.kind = utilityRowName(InboxUtilityRow::fileAssistant),
            .icon = "folder",
            .title = localized("file_transfer_assistant"),
            .subtitle = state.latest ? oneLine(state.latest->preview)
                                     : pickText("在手机和电脑之间传输文件", "在手機和電腦之間傳輸檔案",
                                                "Transfer files between devices"),
            .time = state.latest ? state.latest->createdAt : QDateTime(),
            .unread = state.unreadCount,
            .pinned = pins_.pinned().contains(InboxUtilityRow::fileAssistant)};
}

UtilitySummary ChatPageState::bulletin() const
{
    const auto& inbox = arrangement_.bulletins();
    // With no bulletins, first() is not reached and value(0) gives a default entry for the time. A
    // pin from the server or from the user is enough to pin the row, and serverPinned tells the
    // first case apart.
    return {.kind = utilityRowName(InboxUtilityRow::bulletin),
            .icon = "campaign",
            .title = localized("bulletins"),
            .subtitle = inbox.list.isEmpty() ? localized("no_bulletins") : oneLine(inbox.list.first().title),
            .time = inbox.list.value(0).createdAt,
            .unread = inbox.unread,
            .pinned = inbox.pinFirst || pins_.pinned().contains(InboxUtilityRow::bulletin),
            .serverPinned = inbox.pinFirst};
}

ChatItem ChatPageState::supportRow() const
{
    const auto contact = arrangement_.supportWithoutChat();
    // A default ChatItem stands for having no support row.
    if (!contact)
        return {};
    // The id is a fixed text and not that of a stored chat; the contact is identified by the two
    // peer fields.
    return {.id = "official-support",
            .name = contact->name,
            .avatar = contact->avatar,
            .lastMessage = pickText("官方客服", "官方客服", "Official support"),
            .peerUserId = contact->uuid,
            .peerUuid = contact->uuid};
}

QVariantList ChatPageState::folderTabs() const
{
    QVariantList tabs;
    if (!showsFolderTabs_ || selection_.isEditing())
        return tabs;
    for (const auto& folder : folders_.folders()) {
        // Unread transfers belong to no chat, so they are added to the "all" folder alone.
        const int transfers = folder.id == "all" ? arrangement_.fileAssistant().unreadCount : 0;
        tabs.append(QVariantMap{
            {"title", folder.title()},
            {"unread", addUnread(FolderNotifier::getUnreadCount(folder, chats_.allChats()), transfers)}});
    }
    return tabs;
}

void ChatPageState::toggleFolderTabs()
{
    showsFolderTabs_ = !showsFolderTabs_;
    // Hiding the tabs returns to the first folder, for the same reason as in start().
    if (!showsFolderTabs_)
        folders_.selectFolder(0);
    emit folderTabsChanged();
}

bool ChatPageState::isFileAssistantOpen() const
{
    const auto& panel = desktop_.panel();
    return panel.panelType == DesktopPanelType::fileAssistant && panel.targetId == "file-assistant";
}

} // namespace jorvex
