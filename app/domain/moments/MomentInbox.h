#pragma once

#include "core/async/Task.h"
#include "core/services/desktop/alerts/AlertCenter.h"
#include "core/services/moments/MomentService.h"
#include "domain/moments/MomentReceipts.h"

namespace jorvex {

class WebSocketService;

/// What someone else just did to one of the user's posts, as the server told it.
struct MomentActivity {
    enum class Kind { like, unlike, comment };
    QString momentId;
    Kind kind = Kind::like;
    /// The post's likes as the server counts them after this like or unlike, when the event says.
    std::optional<qint64> likeCount;
};

/// What others leave on the user's posts: the live counter of likes and comments that came while the app
/// ran, with their tone (a like taken back again is neither counted nor sounded, but told), and the server's
/// lists of received likes and comments read through this device's receipts.
class MomentInbox : public QObject {
    Q_OBJECT

public:
    MomentInbox(MomentService& service, WebSocketService& socket, AccountPreferences& preferences,
                QObject* parent = nullptr);

    /// Likes and comments that came live since the counter was last cleared.
    int unreadCount() const { return unreadCount_; }
    void clearUnreadCount();
    /// The server's count of what the user has not yet seen.
    Task<qint64> serverUnreadCount();
    Task<> markViewed();

    /// The likes and comments received, newest first, without those cleared away; none when a list failed.
    Task<std::optional<QList<MomentNotice>>> receivedNotices();
    /// How many of them are new on this device.
    Task<int> unreadNoticeCount();
    /// Marks them seen, and clears the live counter.
    void markNoticesRead(const QList<MomentNotice>& notices);
    bool hideNotices(const QList<MomentNotice>& notices);

signals:
    void changed();
    /// Someone else liked, unliked or commented on the post just now.
    void activity(const MomentActivity& activity);
    /// Someone else's comment on the post, as it came.
    void commented(const QString& momentId, const MomentComment& comment);

private:
    void onLiveEvent(const Json& event, NotificationType type);
    void tellActivity(const Json& event, MomentActivity::Kind kind);
    void tellComment(const QString& momentId, const Json& event);

    MomentService& service_;
    MomentReceipts receipts_;
    int unreadCount_ = 0;
};

} // namespace jorvex
