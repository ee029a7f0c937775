#pragma once

#include "core/async/Coordination.h"
#include "core/services/desktop/alerts/AlertCenter.h"
#include "core/services/moments/MomentService.h"
#include "core/services/socket/RefreshTriggers.h"
#include "core/state/ListModel.h"
#include "domain/moments/MomentInbox.h"

#include <QSet>

namespace jorvex {

/// How a write that creates something ended. `unconfirmed`: the request may have reached the server and no
/// answer came, so it must be sent again only under the same request id.
enum class MomentWrite { done, inReview, refused, unconfirmed };

/// The one state of the timeline for the signed-in account: the feed page by page, the hot topics, and every
/// write on a post, so that the feed, a post's detail, search and notifications show one truth. What others
/// leave on the user's posts is its inbox's.
class MomentNotifier : public QObject {
    Q_OBJECT

public:
    MomentNotifier(MomentService& service, WebSocketService& socket, AccountPreferences& preferences);

    ListModel<Moment>& moments() { return moments_; }
    const QList<MomentTopic>& hotTopics() const { return hotTopics_; }
    bool isLoading() const { return loading_; }
    bool isLoadingMore() const { return loadingMore_; }
    bool hasMore() const { return hasMore_; }
    bool isInitialized() const { return initialized_; }
    /// The last failure of a load or a write, in the interface language; empty when there is none.
    const QString& error() const { return error_; }
    MomentInbox& inbox() { return inbox_; }
    /// The last feed page that arrived.
    qint64 currentPage() const { return page_; }

    /// The first page and the topics, unless a first load has already finished.
    Task<> initialize();
    /// The first page again. A page still on its way, of an earlier load, is dropped when it lands.
    Task<> refresh();
    /// The next page, unless a load runs or the last page was not full. The counter moves only when it came.
    Task<> loadMore();
    Task<> loadHotTopics();

    /// Likes or unlikes at once; the server's refusal puts it back. A tap while the request runs is ignored.
    Task<> toggleLike(QString momentId);
    /// For a post shown elsewhere, whose like the caller knows: the like after the call, which is the one
    /// given when the server refused or a like of the post was already on its way.
    Task<bool> toggleLikeWithState(QString momentId, bool isLiked);
    /// A request id is used for one text only; a send whose answer was lost keeps it for its retry.
    Task<std::optional<MomentComment>> addComment(QString momentId, QString text, QString requestId);
    /// Folds the topics into the text for any audience but the public, as the server expects.
    Task<MomentWrite> publish(MomentDraft draft, QString requestId);
    Task<bool> deleteMoment(QString momentId);
    Task<bool> setPrivate(QString momentId);
    Task<bool> blockMoment(QString momentId);
    Task<bool> blockUser(QString userId);
    Task<bool> report(QString momentId, QString reason);
    /// The feed without the post, or without every post of the author, once the server has hidden them.
    void removeMomentLocally(const QString& momentId);
    void removeUserMomentsLocally(const QString& userId);
    /// Posts its answer: the text of a publish's success, or of a failure.
    const QString& successMessage() const { return success_; }
    void clearFeedback();
    /// A post's media could not be uploaded.
    void reportUploadFailure();

    /// The post in the feed, if it is there.
    std::optional<Moment> find(const QString& momentId) const;
    /// A copy of a post read elsewhere: it takes the feed's place when it was read later.
    void takeFresher(const Moment& copy);
    /// A like or unlike of the user's own is on its way for the post.
    bool likeInFlight(const QString& momentId) const { return pendingLikes_.contains(momentId); }

signals:
    void changed();
    /// Someone else liked, unliked or commented on the post just now; the feed's copy already counts it.
    void activity(const MomentActivity& activity);
    /// Someone else's comment on the post, just now, which its page lists.
    void commented(const QString& momentId, const MomentComment& comment);

private:
    void replace(const QString& momentId, const std::function<Moment(const Moment&)>& change);
    void removeWhere(const std::function<bool(const Moment&)>& test);
    void fail(const QString& text);
    void countActivity(const MomentActivity& activity);
    /// What others did to the shown posts while the socket was down, or before it first came up, was told to
    /// nobody: the pages shown are read again, and each post takes its fresher counts, unless a like of the
    /// user's own is on its way.
    Task<> catchUp();

    MomentService& service_;
    MomentInbox inbox_;
    ListModel<Moment> moments_{&Moment::id, this};
    QList<MomentTopic> hotTopics_;
    Generation loads_;
    qint64 page_ = 0;
    bool loading_ = false;
    bool loadingMore_ = false;
    bool hasMore_ = true;
    bool initialized_ = false;
    QString error_;
    QString success_;
    QSet<QString> pendingLikes_;
    RefreshTriggers catchUps_{[this] { catchUp(); }};
};

/// The post with what another user just did to it counted, as the server counts it. The server's count of
/// likes stands as told, unless a like of the user's own is on its way: whether that count holds it yet is
/// unknown, so the like or unlike is counted on top of what is shown instead.
Moment withActivity(Moment moment, const MomentActivity& activity, bool ownLikeInFlight);

/// The account's moments; a new account starts from nothing.
extern const Provider<MomentNotifier> momentProvider;

/// What a refused post says: the server's reason in the interface language, or a text of its own.
QString momentPublishFailedText(const QString& serverMessage);

} // namespace jorvex
