/*
 * Runs a channel's information page from a RoomDetail and a JoinRequestCount that start creates
 * for the same channel id. The text getters read the detail and fall back while it is missing or
 * loading, and its changed signal is passed on so that the page reads them again. The viewer's
 * role decides what is offered: moreTask builds its menu from it and hands over to the leave,
 * delete or join request task. Leaving and deleting ask for confirmation first and end on the home
 * page when they succeed.
 */
#include "features/profile/room/ChannelProfilePageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/utils/BuildInfo.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {

// Below 10000 the number is written out. From there on, 12345 gives 12345 / 1000 = "12.3k" in
// English and 12345 / 10000 = "1.2万" otherwise; a round 10000 keeps its decimal, as "10.0k" or
// "1.0万".
QString subscriberCountText(qint64 count, AppLanguage language)
{
    if (count < 10000)
        return QString::number(count);
    if (language == AppLanguage::en)
        return QString::number(double(count) / 1000, 'f', 1) + "k";
    return QString::number(double(count) / 10000, 'f', 1) + "万";
}

void ChannelProfilePageState::start()
{
    room_ = new RoomDetail(channelId(), this);
    connect(room_, &RoomDetail::changed, this, &PageState::changed);
    requestCount_ = new JoinRequestCount(channelId(), this);
    // The role and the approval setting come with the detail, so this check runs again whenever
    // the detail changes, and the count is not refreshed for viewers who are not shown the
    // requests.
    const auto countRequests = [this] {
        if (showsJoinRequests())
            requestCount_->refresh();
    };
    // requestCount_ is the context object, so the connection ends when it is destroyed.
    connect(room_, &RoomDetail::changed, requestCount_, countRequests);
    countRequests();
    emit changed();
}

QString ChannelProfilePageState::subtitle() const
{
    // room_ is null until start has run, which reads as loading.
    if (!room_ || room_->isLoading())
        return localized("loading");
    if (room_->hasFailed())
        return localized("chat_kind_channel");
    const auto count = room_->chat() ? room_->chat()->memberCount : 0;
    return subscriberCountText(count, currentLanguage()) +
           pickText(" 位订阅者", " 位訂閱者", count == 1 ? " subscriber" : " subscribers");
}

QString ChannelProfilePageState::description() const
{
    if (!room_ || room_->isLoading())
        return localized("loading");
    const auto text = room_->chat() ? room_->chat()->description.trimmed() : QString();
    return text.isEmpty() ? pickText("暂无简介", "暫無簡介", "No description") : text;
}

QString ChannelProfilePageState::publicId() const
{
    const auto username = room_ && room_->chat() ? room_->chat()->username.trimmed() : QString();
    return username.isEmpty() ? QString() : "@" + username;
}

void ChannelProfilePageState::back()
{
    // An embedded page sits in the desktop panel, so the panel is emptied instead of a page being
    // closed.
    if (embedded())
        desktopSelectionProvider().setPanel({});
    else
        close();
}

void ChannelProfilePageState::toggleMute()
{
    if (room_)
        room_->toggleMute();
}

void ChannelProfilePageState::searchMessages()
{
    auto page =
        router().pageFor(makeAddress({"chat", channelId(), "search"}, {{"name", name()}, {"opens", "chat"}}));
    page.arguments["kind"] = "channel";
    push(page);
}

void ChannelProfilePageState::copyPublicId()
{
    if (publicId().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(publicId());
    AppSnackBar::show(
        {.text = pickText("频道号已复制", "頻道號已複製", "Channel ID copied"), .duration = 1s});
}

QString channelShareLink(const QString& username, const QString& inviteLink, const QString& site)
{
    // The site has to be https, with a host and without user information; otherwise the public
    // name is passed over and the trimmed invitation link is the answer, which may be empty. The
    // name is percent-encoded so that it stays one path segment: "a/b" becomes "a%2Fb".
    const QUrl origin(site);
    const bool plainSite =
        origin.scheme() == "https" && !origin.host().isEmpty() && origin.userInfo().isEmpty();
    if (!username.trimmed().isEmpty() && plainSite) {
        auto base = origin.toString();
        // Slashes at the end go first, so that exactly one stands between the site and the name.
        while (base.endsWith('/'))
            base.chop(1);
        return base + "/" + QUrl::toPercentEncoding(username.trimmed());
    }
    return inviteLink.trimmed();
}

void ChannelProfilePageState::share()
{
    const auto& chat = room_ ? room_->chat() : std::nullopt;
    const auto link =
        chat ? channelShareLink(chat->username, chat->inviteLink, buildInfo::siteOrigin()) : QString();
    // Without a link there is nothing to share, and an emptied clipboard would be a loss.
    if (link.isEmpty()) {
        AppSnackBar::plain(pickText("该频道暂无可分享的链接", "該頻道暫無可分享的連結",
                                    "This channel has no link to share"));
        return;
    }
    QGuiApplication::clipboard()->setText(link);
    AppSnackBar::plain(pickText("链接已复制，可以分享给好友", "連結已複製，可以分享給好友",
                                "Link copied. Share it with your contacts."));
}

Task<> ChannelProfilePageState::subscribeTask()
{
    // The chat opens when join returns true; otherwise the viewer stays on this page.
    if (co_await room_->join({"已提交订阅申请，请等待审批", "已提交訂閱申請，請等待審批",
                              "Subscription request submitted. Please wait for approval."}))
        push(router().pageFor(joinedRoomChat(channelId(), argument("name"), ChatType::channel, avatar())));
}

QString ChannelProfilePageState::nameInQuestions() const
{
    const auto name = argument("name").trimmed();
    return name.isEmpty() ? pickText("该频道", "該頻道", "this channel") : name;
}

Task<> ChannelProfilePageState::leaveTask()
{
    const auto choice = co_await socialChoices(
        {.title = roomQuestion({"取消订阅", "取消訂閱", "Unsubscribe from"}, nameInQuestions()),
         .message = pickText("取消订阅后将不再接收此频道的消息", "取消訂閱後將不再接收此頻道的訊息",
                             "You will stop receiving messages from this channel."),
         .actions = {{.key = "leave", .label = localized("leave_channel"), .destructive = true}}});
    if (choice != "leave")
        co_return;
    const auto left = co_await chatListProvider().joining().leave(channelId());
    if (left.success) {
        // The desktop selection drops the channel before the move to the home page, so that a
        // channel just left is not still selected there.
        desktopSelectionProvider().forgetChat(channelId());
        router().go("/home");
    } else if (!left.error.isEmpty())
        AppSnackBar::plain(left.error);
}

void ChannelProfilePageState::openSubscribers()
{
    // For a viewer below admin the call does nothing and shows no message.
    if (role() >= int(ChatRole::admin))
        push({.view = "Jorvex.Profile/ChannelSubscribersPage", .arguments = {{"chatId", channelId()}}});
}

Task<> ChannelProfilePageState::moreTask()
{
    QList<MobileAction> actions;
    if (showsJoinRequests()) {
        // The count is awaited because the label on the next line is built from it; a later answer
        // would not reach the open sheet.
        co_await requestCount_->ask();
        actions.append({.key = "requests",
                        .label = localized("subscribe_requests") + pendingCountText(requestCount_->count())});
    }
    // The owner is tested first, since an owner would also pass the member test below; they are
    // offered deletion instead of leaving. A role below member gets neither.
    if (role() == int(ChatRole::owner))
        actions.append({.key = "delete", .label = localized("delete_channel"), .destructive = true});
    else if (role() >= int(ChatRole::member))
        actions.append({.key = "leave", .label = localized("leave_channel"), .destructive = true});
    if (actions.isEmpty())
        co_return;
    const auto choice = co_await socialChoices({.actions = actions});
    if (choice == "requests")
        co_await openJoinRequestsTask();
    else if (choice == "delete")
        co_await deleteTask();
    else if (choice == "leave")
        co_await leaveTask();
}

Task<> ChannelProfilePageState::reportTask()
{
    // The reason strings are sent to the server as they stand, while the labels are for display,
    // so a label can be reworded without touching its key.
    const struct {
        const char* reason;
        QString label;
    } reasons[] = {
        {"spam", localized("spam")},
        {"false_info", localized("false_info")},
        {"violence", pickText("暴力内容", "暴力內容", "Violence")},
        {"adult_content", pickText("色情内容", "色情內容", "Adult Content")},
        {"other", localized("other_reason")},
    };
    QList<MobileAction> actions;
    for (const auto& [reason, label] : reasons)
        actions.append({.key = reason, .label = label});
    const auto reason = co_await socialChoices({.title = localized("report"), .actions = actions});
    if (reason.isEmpty())
        co_return;
    const auto response = co_await apiClientProvider().post(
        "report", QJsonObject{{"target_type", "channel"}, {"target_id", channelId()}, {"reason", reason}});
    if (response.isSuccess())
        AppSnackBar::success(pickText("举报已提交", "舉報已提交", "Report submitted"));
    else
        AppSnackBar::error(
            localizeServerMessage(response.message, {"请求失败，请稍后重试", "請求失敗，請稍後重試",
                                                     "Report failed. Please try again."}));
}

Task<> ChannelProfilePageState::deleteTask()
{
    const auto shown = nameInQuestions();
    const auto choice = co_await socialChoices(
        {.title = roomQuestion({"解散", "解散", "Delete"}, shown),
         .message =
             pickText("解散后所有订阅者将被移除，频道内容将被删除，此操作不可恢复",
                      "解散後所有訂閱者將被移除，頻道內容將被刪除，此操作不可恢復",
                      "All subscribers will be removed and channel content will be deleted permanently."),
         .actions = {{.key = "delete", .label = localized("delete_channel"), .destructive = true}}});
    if (choice != "delete")
        co_return;
    const auto response = co_await apiClientProvider().remove(ApiPath("chat") / channelId());
    if (response.isSuccess()) {
        AppSnackBar::plain(pickText("频道已解散", "頻道已解散", "Channel deleted"));
        router().go("/home");
    } else if (response.code == clientFailureCode) {
        // A client failure shows its own message after a fixed prefix, whereas a server's message
        // goes through localizeServerMessage.
        AppSnackBar::error(pickText("解散失败: ", "解散失敗: ", "Failed to delete channel: ") +
                           response.message);
    } else {
        AppSnackBar::error(
            localizeServerMessage(response.message, {"解散失败", "解散失敗", "Failed to delete channel"}));
    }
}

Task<> ChannelProfilePageState::openJoinRequestsTask()
{
    // The await ends when the requests page is done. Requests may have been settled there, which
    // changes both the subscribers and the number still pending, so both are asked for again.
    co_await push({.view = "Jorvex.Profile/JoinRequestsPage",
                   .arguments = {{"chatId", channelId()}, {"channel", true}}});
    room_->reload();
    requestCount_->refresh();
}

} // namespace jorvex
