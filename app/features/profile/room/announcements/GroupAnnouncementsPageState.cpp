/*
 * Ties a group's announcement list to the page: room details and the feed pass their changes on as
 * the page's own, and socket events lead to a refresh. Posting, editing and deleting follow one
 * path: check the right to manage, ask the user, send the request, then show an error or reload
 * the feed. Rows are never patched by hand, so the list shows what the server returned. start()
 * must run before the other methods, since it creates the room and the feed.
 */
#include "features/profile/room/announcements/GroupAnnouncementsPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/socket/WebSocketService.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

GroupAnnouncementsPageState::GroupAnnouncementsPageState(QObject* parent) : PageState(parent) {}

void GroupAnnouncementsPageState::start()
{
    const auto chatId = argument("chatId");
    room_ = new RoomDetail(chatId, this);
    connect(room_, &RoomDetail::changed, this, &PageState::changed);
    feed_ = new AnnouncementFeed(chatId, chatServiceProvider(), this);
    connect(feed_, &AnnouncementFeed::changed, this, &PageState::changed);
    auto& socket = webSocketServiceProvider();
    // Registered after feed_ exists, because the handler leads to it, and before the first load,
    // so that a change during that load is followed by another refresh.
    for (const auto* event : {"chat_announcement", "chat_announcement_updated", "chat_announcement_deleted"})
        socket.registerHandler(event, this, [this](const Json& frame) { follow(frame); });
    feed_->refresh();
    emit changed();
}

void GroupAnnouncementsPageState::follow(const Json& frame)
{
    // The events can concern any chat; frames for others, or that are not JSON objects, are
    // ignored.
    if (!frame.isObject() || frame["chat_id"].text() != argument("chatId"))
        return;
    // The refresh waits for refreshDelay instead of running with the frame. If a request is under
    // way when it fires, the feed runs the refresh after it.
    refreshTimer_.once(refreshDelay, [this] { feed_->refresh(); });
}

void GroupAnnouncementsPageState::edit(const QString& id)
{
    // The id may have left the list through a refresh, and then nothing happens. The row is handed
    // over as a copy, because the editor stays open while the feed may replace its rows.
    if (const auto* row = feed_->rows().find(id))
        writeTask(*row);
}

void GroupAnnouncementsPageState::remove(const QString& id)
{
    if (const auto* row = feed_->rows().find(id))
        removeTask(*row);
}

Task<> GroupAnnouncementsPageState::menuTask(QString id, QPointF corner)
{
    if (!canManage())
        co_return;
    const auto choice =
        co_await showContextMenu(corner, {{"edit", localized("edit"), "edit"},
                                          {"delete", localized("delete"), "delete_outline", true}});
    // Only the id is kept while the menu is open, so edit() and remove() look up the row as it is
    // by then. A dismissed menu matches neither choice.
    if (choice == "edit")
        edit(id);
    else if (choice == "delete")
        remove(id);
}

void GroupAnnouncementsPageState::showAll(const QString& id)
{
    // Takes the full content, not the card's shortened head, and passes it on as pieces instead of
    // one long string.
    if (const auto* row = feed_->rows().find(id))
        router().show(dialogPage("Jorvex.Profile/AnnouncementTextSheet",
                                 {{"paragraphs", textPieces(row->content, AnnouncementRow::cardLength)}}));
}

Task<> GroupAnnouncementsPageState::writeTask(std::optional<AnnouncementRow> existing)
{
    // Asked again although the menu has asked: the right may have changed while it was open, and
    // the task can be started without it.
    if (!canManage())
        co_return;
    // No existing row means a new announcement; this one flag chooses the texts, the initial value
    // and the request.
    const bool fresh = !existing;
    const auto text = co_await showConversationTextEditor(
        {.title = fresh ? pickText("发布公告", "發布公告", "Post announcement")
                        : pickText("编辑公告", "編輯公告", "Edit announcement"),
         .hint = pickText("输入公告内容", "輸入公告內容", "Enter announcement content"),
         .initialValue = fresh ? QString() : existing->content,
         .confirmLabel = fresh ? localized("publish") : localized("save"),
         .allowEmpty = false,
         .multiline = true,
         .cancelLabel = localized("cancel")});
    // No value means that the editor was dismissed, so nothing is sent.
    if (!text)
        co_return;
    const auto chatId = argument("chatId");
    auto& chats = chatServiceProvider();
    // The row's id is the server's number written as text by announcementRow(), so 42 became "42"
    // and is turned back into 42 here.
    const auto response = fresh ? co_await chats.createAnnouncement(chatId, *text)
                                : co_await chats.updateAnnouncement(chatId, existing->id.toLongLong(), *text);
    // Tested before the general failure, since this code gets a fixed text while other failures
    // show the server's message.
    if (response.code == clientFailureCode) {
        AppSnackBar::error(localized("operation_failed_retry"));
    } else if (!response.isSuccess()) {
        AppSnackBar::error(
            localizeServerMessage(response.message, {"操作失败", "操作失敗", "Operation failed"}));
    } else {
        AppSnackBar::success(fresh ? pickText("公告已发布", "公告已發布", "Announcement published")
                                   : pickText("公告已更新", "公告已更新", "Announcement updated"));
        // Reloads from page 1, so pages loaded further down have to be fetched again. When a
        // request is already running, this returns at once and the refresh follows that request.
        co_await feed_->refresh();
    }
}

// Holds its own copy of the row, as the list may change while the question is open.
Task<> GroupAnnouncementsPageState::removeTask(AnnouncementRow row)
{
    if (!canManage())
        co_return;
    // Any answer but a confirmation ends here, before a request is sent.
    if (!co_await confirm({.title = pickText("删除公告", "刪除公告", "Delete Announcement"),
                           .message = pickText("确定要删除这条公告吗？", "確定要刪除這條公告嗎？",
                                               "Delete this announcement?"),
                           .confirmLabel = localized("delete"),
                           .destructive = true,
                           .cancelLabel = localized("cancel")}))
        co_return;
    const auto response =
        co_await chatServiceProvider().deleteAnnouncement(argument("chatId"), row.id.toLongLong());
    if (response.code == clientFailureCode) {
        AppSnackBar::error(
            pickText("删除失败，请重试", "刪除失敗，請重試", "Failed to delete. Please try again."));
    } else if (!response.isSuccess()) {
        AppSnackBar::error(
            localizeServerMessage(response.message, {"删除失败", "刪除失敗", "Failed to delete"}));
    } else {
        AppSnackBar::success(pickText("公告已删除", "公告已刪除", "Announcement deleted"));
        // Reached only after success; a failed deletion leaves the rows as they are.
        co_await feed_->refresh();
    }
}

} // namespace jorvex
