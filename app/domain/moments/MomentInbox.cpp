/*
 * Takes live like and comment events from the socket, counts them and passes them on as signals,
 * and separately reads the server's lists of received notices. The live counter and those lists
 * are independent: the counter starts at zero and grows with events, while the lists are filtered
 * and judged unread by the local receipts.
 */
#include "domain/moments/MomentInbox.h"

#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"

namespace jorvex {

MomentInbox::MomentInbox(MomentService& service, WebSocketService& socket, AccountPreferences& preferences,
                         QObject* parent)
    : QObject(parent), service_(service), receipts_(preferences)
{
    const auto on = [&](const QString& type, NotificationType kind) {
        socket.registerHandler(type, this, [this, kind](const Json& event) { onLiveEvent(event, kind); });
    };
    on("moment_like", NotificationType::momentLike);
    on("moment_comment", NotificationType::momentComment);
    on("moment_reply", NotificationType::momentReply);
    // Bypasses `onLiveEvent`, so an unlike neither raises the counter nor asks for a tone.
    socket.registerHandler("moment_unlike", this,
                           [this](const Json& event) { tellActivity(event, MomentActivity::Kind::unlike); });
}

void MomentInbox::onLiveEvent(const Json& event, NotificationType type)
{
    // The event is counted before its contents are read, so one without a post id still counts and
    // sounds, though no activity is told.
    ++unreadCount_;
    emit changed();
    const bool isLike = type == NotificationType::momentLike;
    tellActivity(event, isLike ? MomentActivity::Kind::like : MomentActivity::Kind::comment);
    if (const auto momentId = event["moment_id"].idText(); !isLike && !momentId.isEmpty())
        tellComment(momentId, event);
    emit alertCenterProvider().toneWanted(type, true, false);
}

void MomentInbox::tellActivity(const Json& event, MomentActivity::Kind kind)
{
    MomentActivity activity{.momentId = event["moment_id"].idText(), .kind = kind};
    if (activity.momentId.isEmpty())
        return;
    // A missing, unreadable or negative total leaves `likeCount` empty, and the receiver then has
    // to step its own number by one. Comments never carry a like total.
    if (kind != MomentActivity::Kind::comment) {
        if (const auto count = event["like_count"].tryInteger(); count && *count >= 0)
            activity.likeCount = count;
    }
    // The local variable hides the signal of the same name, hence `this->`.
    emit this->activity(activity);
}

void MomentInbox::tellComment(const QString& momentId, const Json& event)
{
    // By now the counter and the activity have gone out, so an unreadable comment costs only the
    // `commented` signal.
    try {
        const auto comment = MomentComment::fromJson(event);
        if (!comment.id.isEmpty())
            emit commented(momentId, comment);
    } catch (const JsonError& error) {
        logLine("Moment") << "Live comment unreadable:" << error.what();
    }
}

void MomentInbox::clearUnreadCount()
{
    unreadCount_ = 0;
    emit changed();
}

Task<qint64> MomentInbox::serverUnreadCount()
{
    const auto response = co_await service_.unreadCount();
    // A failed request also gives 0, so callers cannot tell it from having nothing unread.
    co_return response.isSuccess() && response.data ? *response.data : 0;
}

Task<> MomentInbox::markViewed()
{
    co_await service_.markViewed();
}

Task<std::optional<QList<MomentNotice>>> MomentInbox::receivedNotices()
{
    const auto comments = co_await service_.receivedComments();
    const auto likes = co_await service_.receivedLikes();
    // Both lists are needed: if one fails, the other is discarded rather than shown as if it were
    // complete.
    if (!comments.isSuccess() || !comments.data || !likes.isSuccess() || !likes.data)
        co_return std::nullopt;
    auto notices = *comments.data + *likes.data;
    notices.removeIf([&](const MomentNotice& notice) { return receipts_.hidden(notice); });
    std::sort(notices.begin(), notices.end(),
              [](const MomentNotice& a, const MomentNotice& b) { return a.createdAt > b.createdAt; });
    co_return notices;
}

Task<int> MomentInbox::unreadNoticeCount()
{
    const auto notices = co_await receivedNotices();
    co_return notices ? int(std::ranges::count_if(
                            *notices, [&](const MomentNotice& notice) { return receipts_.unread(notice); }))
                      : 0;
}

void MomentInbox::markNoticesRead(const QList<MomentNotice>& notices)
{
    // A failed store is only logged, and the live counter is cleared regardless.
    if (!receipts_.markRead(notices))
        logLine("Moment") << "Could not store the read marks";
    clearUnreadCount();
}

bool MomentInbox::hideNotices(const QList<MomentNotice>& notices)
{
    return receipts_.hide(notices);
}

} // namespace jorvex
