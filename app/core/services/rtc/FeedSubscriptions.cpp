/*
 * Receives the streams of each publishing participant through a signalling handle and a media peer
 * for that feed. subscribeMissing attaches a handle and joins; the server's offer then reaches
 * onSubscriberEvent, which makes the peer, and the peer's answer goes back with the start request.
 * Once that is accepted, applyRemoteVideo can pause or resume the video to match the bound views.
 * An entry also stays in the map while it is attaching, waiting for credentials or failed, which
 * keeps the feed from being subscribed twice. Replies come later, so they look their feed up
 * afresh.
 */
#include "core/services/rtc/FeedSubscriptions.h"

#include "core/services/rtc/MediaStack.h"
#include "core/services/rtc/RoomReplies.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "core/utils/Log.h"

#include <QJsonArray>

namespace jorvex {

using namespace roomReplies;

namespace {

/// At most how long a feed that the pin refused waits for fresh credentials: a renewal's own limit, and
/// the request for its credentials.
constexpr Duration credentialWaitLimit = 20s;

} // namespace

FeedSubscriptions::FeedSubscriptions(RoomSignalling& signalling, const RoomRoster& roster,
                                     const RoomBackend::EnterParams& params, const qint64& privateId,
                                     Host host)
    : signalling_(signalling), roster_(roster), params_(params), privateId_(privateId), host_(std::move(host))
{
}

bool FeedSubscriptions::handleEvent(qint64 handle, const QJsonObject& message)
{
    for (const auto& [feed, subscription] : subscriptions_) {
        if (subscription.handle == handle) {
            onSubscriberEvent(feed, message);
            return true;
        }
    }
    return false;
}

void FeedSubscriptions::dropUnfollowed()
{
    // Whoever is no longer followed, or stopped publishing, is no longer received.
    std::vector<qint64> dropped;
    // Collected first, because unsubscribe erases from the map that this loop walks.
    for (const auto& [feed, subscription] : subscriptions_) {
        const auto* participant = roster_.find(feed);
        if (!participant || !participant->publishing)
            dropped.push_back(feed);
    }
    for (const auto feed : dropped)
        unsubscribe(feed);
}

void FeedSubscriptions::subscribeMissing()
{
    // A failed or waiting entry counts as present, so a failed feed is not tried again here until
    // forgetFailed or unsubscribe has removed it.
    for (const auto& participant : roster_.participants()) {
        if (participant.publishing && !subscriptions_.contains(participant.feed))
            subscribe(participant.feed);
    }
}

void FeedSubscriptions::subscribe(qint64 feed)
{
    // -1 marks a feed whose handle is still being attached; real handles are above 0, which is
    // what the detaching code tests for.
    subscriptions_[feed].handle = -1;
    signalling_.attach([this, feed](const QJsonObject& attached) {
        const auto found = subscriptions_.find(feed);
        if (found == subscriptions_.end() || found->second.handle != -1)
            return;
        if (isFailure(attached)) {
            failSubscription(feed, errorText(attached));
            return;
        }
        const auto handle = attached["data"]["id"].toInteger();
        found->second.handle = handle;
        QJsonObject join{{"request", "join"},
                         {"ptype", "subscriber"},
                         {"room", params_.roomId.toLongLong()},
                         {"private_id", privateId_},
                         {"streams", QJsonArray{QJsonObject{{"feed", feed}}}}};
        if (!params_.privateMapKey.isEmpty())
            join["pin"] = params_.privateMapKey;
        signalling_.message(handle, join, {}, [this, feed, handle](const QJsonObject& answer) {
            // The feed may have been dropped or subscribed anew since the request; comparing
            // handles discards an answer meant for the earlier subscription.
            const auto found = subscriptions_.find(feed);
            if (found == subscriptions_.end() || found->second.handle != handle)
                return;
            // A good answer takes the same path as an event, since it may carry the offer. A
            // refused pin is first given to awaitCredentials, and the feed fails only if that
            // declines.
            if (!isFailure(answer))
                onSubscriberEvent(feed, answer);
            else if (errorCode(answer) != pinRefused || !awaitCredentials(feed, errorText(answer)))
                failSubscription(feed, errorText(answer));
        });
    });
}

void FeedSubscriptions::failSubscription(qint64 feed, const QString& reason)
{
    // Several callbacks can report the same breakdown; only the first gets past this check, so the
    // listener hears of it once.
    const auto found = subscriptions_.find(feed);
    if (found == subscriptions_.end() || found->second.failed)
        return;
    logLine("Rtc") << "Receiving feed" << feed << "failed:" << reason;
    auto& subscription = found->second;
    if (subscription.handle > 0)
        signalling_.detach(subscription.handle);
    // Must come before the assignment below, which would otherwise destroy the peer right here.
    retirePeer(subscription);
    subscription = Subscription{.failed = true};
    // The user is looked up now and captured, so the report does not depend on the roster at the
    // time it runs. The id is empty if the feed has already left the roster.
    host_.reportRemote([userId = userOf(feed), feed, reason](const RoomBackend::Listener& listener) {
        listener.error(roomErrors::subscriptionFailed,
                       "The streams of " + userId + " cannot be received: " + reason);
        if (listener.subscriptionFailed)
            listener.subscriptionFailed(userId, feed);
    });
}

bool FeedSubscriptions::awaitCredentials(qint64 feed, const QString& refusal)
{
    // The room has a new pin whenever someone's seat is vacated: those who stayed ask for it to receive
    // whoever comes in after that, and only once for each feed, since a pin refused twice will not do.
    if (renewedFeeds_.contains(feed) || !host_.requestCredentials)
        return false;
    // The entry must exist: at() throws otherwise. The caller has just found it.
    auto& subscription = subscriptions_.at(feed);
    logLine("Rtc") << "Receiving feed" << feed << "waits for the room's new pin";
    signalling_.detach(subscription.handle);
    retirePeer(subscription);
    // Keeps the refusal as the reason to report if the wait runs out. One timer serves all waiting
    // feeds: with one refused at 0 s and another at 15 s, both fail at 35 s unless a renewal
    // comes.
    subscription = Subscription{.awaitingCredentials = true, .refusal = refusal};
    // Counted from the latest request, which the renewal that answers it follows.
    credentialWait_.once(credentialWaitLimit, [this] {
        // Copied out first, since failing a feed rewrites its entry and reports to the host.
        std::vector<std::pair<qint64, QString>> waiting;
        for (const auto& [waitingFeed, each] : subscriptions_)
            if (each.awaitingCredentials)
                waiting.emplace_back(waitingFeed, each.refusal);
        for (const auto& [waitingFeed, why] : waiting)
            failSubscription(waitingFeed, why);
    });
    // Comes last, so that a renewal arriving from within this call would already find the entry
    // waiting and the timer set.
    host_.requestCredentials();
    return true;
}

// Clears the way for the waiting feeds but does not subscribe them: that takes a subscribeMissing
// afterwards, with the new pin already in params_. Marking them as renewed makes a second refusal
// final.
void FeedSubscriptions::credentialsRenewed()
{
    credentialWait_.stop();
    for (auto entry = subscriptions_.begin(); entry != subscriptions_.end();) {
        if (!entry->second.awaitingCredentials) {
            ++entry;
            continue;
        }
        renewedFeeds_.insert(entry->first);
        retirePeer(entry->second);
        entry = subscriptions_.erase(entry);
    }
}

// True means that the entry is gone and subscribeMissing may try the feed again. The renewal mark
// goes too, so the new try may ask for credentials once more.
bool FeedSubscriptions::forgetFailed(qint64 feed)
{
    const auto found = subscriptions_.find(feed);
    if (found == subscriptions_.end() || !found->second.failed)
        return false;
    retirePeer(found->second);
    subscriptions_.erase(found);
    renewedFeeds_.erase(feed);
    return true;
}

QString FeedSubscriptions::userOf(qint64 feed) const
{
    const auto* participant = roster_.find(feed);
    return participant ? participant->rtcUserId : QString();
}

void FeedSubscriptions::onSubscriberEvent(qint64 feed, const QJsonObject& message)
{
    const auto found = subscriptions_.find(feed);
    if (found == subscriptions_.end() || found->second.failed)
        return;
    auto& subscription = found->second;
    const auto kind = message["janus"].toString();
    if (kind == "trickle") {
        const auto candidate = message["candidate"].toObject();
        if (subscription.peer && !candidate["completed"].toBool())
            subscription.peer->addRemoteCandidate(candidate["sdpMLineIndex"].toInt(),
                                                  candidate["candidate"].toString());
        return;
    }
    if (kind == "hangup") {
        failSubscription(feed, message["reason"].toString());
        return;
    }
    // The mid is kept because the configure request names the video stream by it. A message
    // without a video stream leaves the earlier one in place.
    for (const auto& value : pluginData(message)["streams"].toArray()) {
        const auto stream = value.toObject();
        if (stream["type"] == "video")
            subscription.videoMid = stream["mid"].toString();
    }
    const auto jsep = message["jsep"].toObject();
    if (jsep["type"] != "offer")
        return;
    // The first offer makes the peer; later offers on the same subscription go to that same peer.
    if (!subscription.peer) {
        rtc::MediaPeer::Events events;
        const auto handle = subscription.handle;
        // The peer's answer travels with the start request. The handle is captured by value, so
        // the callback does not depend on an entry that may have been replaced.
        events.description = [this, feed, handle](const QString& type, const QString& sdp) {
            if (type != "answer")
                return;
            signalling_.message(handle, {{"request", "start"}}, {{"type", "answer"}, {"sdp", sdp}},
                                [this, feed, handle](const QJsonObject& answer) {
                                    const auto found = subscriptions_.find(feed);
                                    if (found == subscriptions_.end() || found->second.handle != handle)
                                        return;
                                    if (isFailure(answer)) {
                                        failSubscription(feed, errorText(answer));
                                        return;
                                    }
                                    // Set only once the server has accepted the start, because
                                    // applyRemoteVideo sends no configure request before that. The
                                    // call below then catches up with views bound in the meantime.
                                    found->second.started = true;
                                    applyRemoteVideo(feed);
                                });
        };
        events.candidate = [this, handle](int mLine, const QString& candidate) {
            signalling_.trickle(handle, mLine, candidate);
        };
        // A connection that fails when the host is no longer in the room is not reported.
        events.stateChanged = [this, feed](rtc::PeerState state) {
            if (state == rtc::PeerState::failed && host_.inRoom())
                failSubscription(feed, "the connection failed");
        };
        events.descriptionRefused = [this, feed](const QString& reason) {
            failSubscription(feed, "its offer cannot be used: " + reason);
        };
        subscription.peer = host_.makePeer(events);
        // Gives the peer its sink and size before the offer is applied. On a new subscription
        // nothing is sent yet, as it has not started.
        applyRemoteVideo(feed);
    }
    subscription.peer->setRemoteDescription("offer", jsep["sdp"].toString());
}

bool FeedSubscriptions::wantsVideo(qint64 feed) const
{
    // Without videoOnDemand all video is wanted. The last test relies on unbindUserVideo removing
    // a user whose list of views has become empty.
    return !params_.videoOnDemand || feedViews_.contains(feed) || remoteViews_.contains(userOf(feed));
}

void FeedSubscriptions::applyRemoteVideo(qint64 feed)
{
    const auto found = subscriptions_.find(feed);
    if (found == subscriptions_.end())
        return;
    auto& subscription = found->second;
    // A view bound to the feed itself goes before those bound to its user, and of the latter the
    // one bound last is used. With no view the sink is null.
    if (subscription.peer) {
        QObject* sink = nullptr;
        QSize size;
        if (const auto view = feedViews_.find(feed); view != feedViews_.end()) {
            sink = VideoSurfaces::find(view->second.viewId);
            size = view->second.size;
        } else if (const auto views = remoteViews_.constFind(userOf(feed)); views != remoteViews_.cend()) {
            sink = VideoSurfaces::find(views->back().viewId);
            size = views->back().size;
        }
        subscription.peer->setVideoSink(sink);
        subscription.peer->setVideoSize(size);
    }
    // Video that no view shows is not sent, so it is not decoded either.
    const bool wanted = wantsVideo(feed);
    // With videoOnDemand set and video being sent, unbinding the last view makes wanted false, so
    // one request with send false goes out. A further call finds both equal and sends nothing.
    if (!subscription.started || subscription.videoMid.isEmpty() || subscription.videoSent == wanted)
        return;
    // Recorded on sending rather than on the answer, so calls made in between do not repeat the
    // request.
    subscription.videoSent = wanted;
    signalling_.message(
        subscription.handle,
        {{"request", "configure"},
         {"streams", QJsonArray{QJsonObject{{"mid", subscription.videoMid}, {"send", wanted}}}}},
        {}, [feed](const QJsonObject& answer) {
            if (isFailure(answer))
                logLine("Rtc") << "The video of feed" << feed
                               << "cannot be paused or resumed:" << errorText(answer);
        });
}

void FeedSubscriptions::unsubscribe(qint64 feed)
{
    const auto found = subscriptions_.find(feed);
    if (found == subscriptions_.end())
        return;
    if (found->second.handle > 0)
        signalling_.detach(found->second.handle);
    // Has to precede the erase, which would destroy a peer still held by the entry. Dropping the
    // renewal mark as well lets the feed ask for a new pin if it is subscribed again.
    retirePeer(found->second);
    subscriptions_.erase(found);
    renewedFeeds_.erase(feed);
}

void FeedSubscriptions::retirePeer(Subscription& subscription)
{
    // Stopping a peer's pipeline takes tens of milliseconds, more under load: it goes as every peer goes,
    // detached here and stopped on the thread that tears media down, behind whatever went before it.
    if (!subscription.peer)
        return;
    std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
    // The move leaves the entry without a peer, so retiring it a second time does nothing.
    peers.push_back(std::move(subscription.peer));
    retire(std::move(peers), nullptr);
}

// Hands the peers over to the caller, who has to stop them, and forgets all subscriptions without
// detaching their handles. Bound views are kept and apply to feeds subscribed later.
void FeedSubscriptions::takePeers(std::vector<std::unique_ptr<rtc::MediaPeer>>& peers)
{
    for (auto& [feed, subscription] : subscriptions_) {
        if (subscription.peer)
            peers.push_back(std::move(subscription.peer));
    }
    subscriptions_.clear();
    renewedFeeds_.clear();
    credentialWait_.stop();
}

void FeedSubscriptions::applyUserVideo(const QString& userId)
{
    // One user may publish several feeds, and each of them gets the change.
    for (const auto& participant : roster_.participants()) {
        if (participant.rtcUserId == userId)
            applyRemoteVideo(participant.feed);
    }
}

void FeedSubscriptions::bindUserVideo(const QString& userId, int viewId, QSize shownSize)
{
    auto& views = remoteViews_[userId];
    // Binding a view again moves it to the end and updates its size: with views 3 and 5, binding 3
    // gives 5, 3, and 3 shows the video. Unbinding 3 then gives it back to 5.
    std::erase_if(views, [viewId](const FeedView& view) { return view.viewId == viewId; });
    views.push_back({viewId, shownSize});
    applyUserVideo(userId);
}

void FeedSubscriptions::unbindUserVideo(const QString& userId, int viewId)
{
    const auto views = remoteViews_.find(userId);
    if (views == remoteViews_.end())
        return;
    // A view that another has replaced takes nothing from its successor.
    if (std::erase_if(*views, [viewId](const FeedView& view) { return view.viewId == viewId; }) == 0)
        return;
    // An empty list must not remain: wantsVideo would still count it as a view, and
    // applyRemoteVideo would call back() on it.
    if (views->empty())
        remoteViews_.erase(views);
    applyUserVideo(userId);
}

void FeedSubscriptions::bindFeedVideo(qint64 feed, int viewId, QSize shownSize)
{
    // A feed has a single view of its own, so a new one replaces the last.
    feedViews_[feed] = {viewId, shownSize};
    applyRemoteVideo(feed);
}

void FeedSubscriptions::unbindFeedVideo(qint64 feed)
{
    // The video falls back to a view bound to the feed's user, if there is one.
    if (feedViews_.erase(feed) > 0)
        applyRemoteVideo(feed);
}

} // namespace jorvex
