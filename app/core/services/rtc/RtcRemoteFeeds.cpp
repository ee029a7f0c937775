/*
 * Works on the engine's own fields: requests go to its back end when its state permits, and
 * reports from the back end go out through its notify(). Requests that start or retry something
 * check that the engine is neither ending nor released, except bindRemoteView(), which like the
 * unbinding calls asks only for a back end. The class holds no state besides the reference to the
 * engine.
 */
#include "core/services/rtc/RtcRemoteFeeds.h"

#include "core/services/rtc/RtcEngine.h"

namespace jorvex {

void RtcRemoteFeeds::bindRemoteView(const QString& uid, int viewId, QSize shownSize)
{
    if (engine_.backend_)
        engine_.backend_->startRemoteView(uid, viewId, shownSize);
}

void RtcRemoteFeeds::unbindRemoteView(const QString& uid)
{
    // The user id alone picks what stops; no view number is passed on.
    if (engine_.backend_)
        engine_.backend_->stopRemoteView(uid);
}

std::vector<RtcParticipant> RtcRemoteFeeds::participants() const
{
    // An engine that is ending still lists its participants, a released one gives an empty list.
    return engine_.backend_ && !engine_.released_ ? engine_.backend_->participants()
                                                  : std::vector<RtcParticipant>{};
}

void RtcRemoteFeeds::bindParticipantVideo(qint64 feed, int viewId, QSize shownSize)
{
    if (engine_.backend_ && !engine_.terminating_ && !engine_.released_)
        engine_.backend_->startParticipantView(feed, viewId, shownSize);
}

void RtcRemoteFeeds::unbindParticipantVideo(qint64 feed)
{
    if (engine_.backend_)
        engine_.backend_->stopParticipantView(feed);
}

void RtcRemoteFeeds::retryParticipant(qint64 feed)
{
    // A retry makes sense only inside a room, so joined_ is required too.
    if (engine_.backend_ && !engine_.terminating_ && !engine_.released_ && engine_.joined_)
        engine_.backend_->retryParticipant(feed);
}

void RtcRemoteFeeds::listen(RoomBackend::Listener& listener)
{
    // The callbacks capture the engine itself through this reference, not this object or the local
    // name, so they stay valid after listen() returns for as long as the engine lives.
    auto& engine = engine_;
    listener.remoteUserEnterRoom = [&engine](const QString& userId) {
        // The connection is asked for when the event arrives, not when listen() runs, so handlers
        // get the one current at that time. The elapsed time is passed as 0.
        engine.notify(&RtcEngineEventHandler::onUserJoined, engine.connection(), userId, 0);
    };
    listener.remoteUserLeaveRoom = [&engine](const QString& userId, int reason) {
        // For example, reason 1 gives dropped, 3 gives audience, and 2 falls through to quit.
        const auto translated = reason == 1   ? UserOfflineReasonType::userOfflineDropped
                                : reason == 3 ? UserOfflineReasonType::userOfflineBecomeAudience
                                              : UserOfflineReasonType::userOfflineQuit;
        engine.notify(&RtcEngineEventHandler::onUserOffline, engine.connection(), userId, translated);
    };
    listener.userVideoAvailable = [&engine](const QString& userId, bool available) {
        engine.notify(&RtcEngineEventHandler::onRemoteVideoStateChanged, engine.connection(), userId,
                      available ? RemoteVideoState::remoteVideoStateStarting
                                : RemoteVideoState::remoteVideoStateStopped,
                      0, 0);
    };
    listener.participantsChanged = [&engine] {
        engine.notify(&RtcEngineEventHandler::onParticipantsChanged, engine.connection());
    };
    listener.subscriptionFailed = [&engine](const QString& userId, qint64 feed) {
        engine.notify(&RtcEngineEventHandler::onSubscriptionFailed, engine.connection(), userId, feed);
    };
}

} // namespace jorvex
