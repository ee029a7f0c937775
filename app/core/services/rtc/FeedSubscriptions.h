#pragma once

#include "core/async/Clock.h"
#include "core/services/rtc/PeerMedia.h"
#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RoomRoster.h"
#include "core/services/rtc/RoomSignalling.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace jorvex {

/// What a room's session receives of the others: one subscribing peer per followed publisher, with its
/// handle on the signalling, and the views that its video is bound to. Its owner enters and leaves the
/// room; this only follows the roster that the owner keeps.
class FeedSubscriptions {
public:
    using Report = std::function<void(const RoomBackend::Listener&)>;

    /// What it asks of the room's session.
    struct Host {
        /// Whether the session is in the room, neither entering nor reconnecting nor leaving.
        std::function<bool()> inRoom;
        /// A subscribing peer made from the session's devices.
        std::function<std::unique_ptr<rtc::MediaPeer>(const rtc::MediaPeer::Events&)> makePeer;
        /// Tells the listener of the others, as the session orders such news.
        std::function<void(Report)> reportRemote;
        /// Asks the session's owner for fresh credentials: the room's pin has changed since they were given.
        std::function<void()> requestCredentials;
    };

    /// `params` and `privateId` are the session's, read whenever a feed is joined.
    FeedSubscriptions(RoomSignalling& signalling, const RoomRoster& roster,
                      const RoomBackend::EnterParams& params, const qint64& privateId, Host host);

    /// Routes a signalling event to the feed whose handle it names; false if none does.
    bool handleEvent(qint64 handle, const QJsonObject& message);
    /// Stops receiving whoever is no longer followed or stopped publishing.
    void dropUnfollowed();
    /// Starts receiving every publisher that the roster follows and that is not received yet.
    void subscribeMissing();
    /// Forgets a failed feed, so that it can be subscribed to afresh; false if it has not failed.
    bool forgetFailed(qint64 feed);
    /// The session has fresh credentials: a feed that the room's old pin kept out is forgotten, so that it is
    /// subscribed to once more with the new one. A second refusal of the same feed is told as a failure.
    void credentialsRenewed();
    /// Hands over every feed's peer and forgets the feeds.
    void takePeers(std::vector<std::unique_ptr<rtc::MediaPeer>>& peers);

    /// A user's video goes to the view bound last of those that show the user; while one view replaces
    /// another, both are bound for a moment, in either order.
    void bindUserVideo(const QString& userId, int viewId, QSize shownSize);
    void unbindUserVideo(const QString& userId, int viewId);
    void bindFeedVideo(qint64 feed, int viewId, QSize shownSize);
    void unbindFeedVideo(qint64 feed);
    void forgetFeedViews() { feedViews_.clear(); }

private:
    /// What receives one feed's streams.
    struct Subscription {
        /// -1 while it is being attached.
        qint64 handle = 0;
        std::unique_ptr<rtc::MediaPeer> peer;
        QString videoMid;
        /// Whether the media server was last asked to send the video; it does at first.
        bool videoSent = true;
        bool started = false;
        bool failed = false;
        /// The room's pin refused it, for this reason; it waits for fresh credentials.
        bool awaitingCredentials = false;
        QString refusal;
    };
    struct FeedView {
        int viewId = 0;
        QSize size;
    };

    void subscribe(qint64 feed);
    void unsubscribe(qint64 feed);
    void failSubscription(qint64 feed, const QString& reason);
    /// Lets go of the subscription's peer, if it has one, off the event loop.
    void retirePeer(Subscription& subscription);
    /// Whether a feed that the pin refused waits for fresh credentials; false once it has been tried with
    /// them.
    bool awaitCredentials(qint64 feed, const QString& refusal);
    void onSubscriberEvent(qint64 feed, const QJsonObject& message);
    void applyRemoteVideo(qint64 feed);
    void applyUserVideo(const QString& userId);
    bool wantsVideo(qint64 feed) const;
    QString userOf(qint64 feed) const;

    RoomSignalling& signalling_;
    const RoomRoster& roster_;
    const RoomBackend::EnterParams& params_;
    const qint64& privateId_;
    Host host_;
    std::map<qint64, Subscription> subscriptions_;
    std::map<qint64, FeedView> feedViews_;
    /// Feeds that were subscribed to again with fresh credentials after the pin refused them.
    std::set<qint64> renewedFeeds_;
    /// How long a refused feed waits for fresh credentials before it counts as failed.
    Timer credentialWait_;
    /// Per user, the views that show the user, oldest first.
    QHash<QString, std::vector<FeedView>> remoteViews_;
};

} // namespace jorvex
