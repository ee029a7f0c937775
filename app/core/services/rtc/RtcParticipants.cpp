/*
 * Forwards requests about remote users to the back end, and turns what the back end reports into
 * calls on the engine's handlers. Starting a participant's view or retrying a feed is refused once
 * the engine is ending or released, whereas stopping a view needs only a back end, so views can
 * still be let go during the shutdown. Reports take the path from the listener through tell_,
 * which supplies each handler and the connection.
 */
#include "core/services/rtc/RtcParticipants.h"

#include "core/services/rtc/RtcEngine.h"

namespace jorvex {

bool RtcParticipants::usable() const
{
    return backend_ && !engine_.isTerminating() && !engine_.isReleased();
}

void RtcParticipants::bindRemoteView(const QString& uid, int viewId, QSize shownSize)
{
    if (backend_)
        backend_->startRemoteView(uid, viewId, shownSize);
}

void RtcParticipants::unbindRemoteView(const QString& uid, int viewId)
{
    if (backend_)
        backend_->stopRemoteView(uid, viewId);
}

std::vector<RtcParticipant> RtcParticipants::participants() const
{
    // The list can still be read while the engine is ending; after the release, or without a back
    // end, it is empty.
    return backend_ && !engine_.isReleased() ? backend_->participants() : std::vector<RtcParticipant>{};
}

void RtcParticipants::bindParticipantVideo(qint64 feed, int viewId, QSize shownSize)
{
    if (usable())
        backend_->startParticipantView(feed, viewId, shownSize);
}

void RtcParticipants::unbindParticipantVideo(qint64 feed)
{
    if (backend_)
        backend_->stopParticipantView(feed);
}

void RtcParticipants::retryParticipant(qint64 feed)
{
    // Retrying needs a joined room on top of what binding a view needs.
    if (usable() && engine_.isJoined())
        backend_->retryParticipant(feed);
}

void RtcParticipants::listen(RoomBackend::Listener& listener)
{
    // The callbacks hold their own copy of tell_ instead of this object, so they do not depend on
    // its lifetime.
    const auto tell = tell_;
    listener.remoteUserEnterRoom = [tell](const QString& userId) {
        // The arguments are captured by reference, so tell has to run the function before it
        // returns.
        tell([&](RtcEngineEventHandler& handler, const RtcConnection& connection) {
            // Calling an empty std::function throws, so a handler without this callback is passed
            // over.
            if (handler.onUserJoined)
                handler.onUserJoined(connection, userId, 0);
        });
    };
    listener.remoteUserLeaveRoom = [tell](const QString& userId, int reason) {
        // Reason 1 becomes dropped and 3 becomes audience; any other number, such as 0 or 2,
        // counts as having quit.
        const auto translated = reason == 1   ? UserOfflineReasonType::userOfflineDropped
                                : reason == 3 ? UserOfflineReasonType::userOfflineBecomeAudience
                                              : UserOfflineReasonType::userOfflineQuit;
        tell([&](RtcEngineEventHandler& handler, const RtcConnection& connection) {
            if (handler.onUserOffline)
                handler.onUserOffline(connection, userId, translated);
        });
    };
    listener.userVideoAvailable = [tell](const QString& userId, bool available) {
        // Available video is reported as starting, not as decoding: this says that a stream is
        // there, not that a picture has been shown.
        const auto state = available ? RemoteVideoState::remoteVideoStateStarting
                                     : RemoteVideoState::remoteVideoStateStopped;
        tell([&](RtcEngineEventHandler& handler, const RtcConnection& connection) {
            if (handler.onRemoteVideoStateChanged)
                handler.onRemoteVideoStateChanged(connection, userId, state, 0, 0);
        });
    };
    listener.participantsChanged = [tell] {
        tell([](RtcEngineEventHandler& handler, const RtcConnection& connection) {
            if (handler.onParticipantsChanged)
                handler.onParticipantsChanged(connection);
        });
    };
    listener.subscriptionFailed = [tell](const QString& userId, qint64 feed) {
        tell([&](RtcEngineEventHandler& handler, const RtcConnection& connection) {
            if (handler.onSubscriptionFailed)
                handler.onSubscriptionFailed(connection, userId, feed);
        });
    };
}

} // namespace jorvex
