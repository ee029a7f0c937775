/*
 * Places the user's own call, withdraws it and moves it on when the callee answers. The state, the
 * generation number and the audio engine belong to CallFlow, and other events can change them at
 * any suspension, so the code compares disposal, generation or call id again after waiting. start
 * keeps a single placement running and leaves the work to doStart, which checks, creates, rings
 * and joins, then undoes what a failed setup left behind. cancel and handleAccepted act on the
 * state that ring published, and the restore methods replay an answer that was recorded earlier.
 */
#include "domain/call/OutgoingCall.h"

#include "core/async/Await.h"
#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"
#include "domain/call/CallService.h"
#include "domain/call/CallUpkeep.h"

namespace jorvex {

// The flag covers every suspension of doStart, so a second start returns false at once and leaves
// the running one alone. That duplicate also leaves startDeclined_ untouched, because the field is
// cleared only after the check.
Task<bool> OutgoingCall::start(QString peerAvatar, QString peerName, QString peerId, CallType callType)
{
    if (starting_) {
        logLine("CallService") << "Ignore duplicate outgoing-call start";
        co_return false;
    }
    starting_ = true;
    startDeclined_ = false;
    bool started = false;
    // The flag has to fall on an exception too, otherwise every later start would be taken for a
    // duplicate.
    try {
        started = co_await doStart(peerAvatar, peerName, peerId, callType);
    } catch (...) {
        starting_ = false;
        throw;
    }
    starting_ = false;
    co_return started;
}

// Everything before the try block may return plainly, since nothing has been created yet. Inside
// it, each stop is thrown so that control reaches the shared cleanup at the end.
Task<bool> OutgoingCall::doStart(QString peerAvatar, QString peerName, QString peerId, CallType callType)
{
    if (call_.isDisposed())
        co_return false;
    co_await call_.media().loadConfig();
    if (call_.isDisposed())
        co_return false;
    if (!call_.isEnabled()) {
        call_.setError(genericCallFailureText());
        co_return false;
    }
    // The media libraries get ready while the checks and the call's creation travel.
    RtcEngine::prepareMedia();
    if (co_await call_.isBlockedByCurrentUser(peerId)) {
        call_.setError(blockedPeerCallText());
        co_return false;
    }
    if (call_.isDisposed())
        co_return false;
    // Asked only now because a call may have come in while the configuration and the block check
    // were awaited.
    if (call_.state().isActive()) {
        call_.setError(genericCallFailureText());
        co_return false;
    }

    // Both stay empty until their step is reached, and the cleanup reads them that way: no
    // generation means no engine to release, no call id means nothing to compensate.
    std::optional<int> generation;
    std::optional<qint64> createdCallId;
    // Stands for every CallSetupStopped; only the handler for other exceptions replaces it.
    QString failureReason = "rtc_join_failed_client";
    bool started = false;
    // The first test matters: two empty optionals compare equal, so without it a setup that never
    // got a call id would count as declined.
    const auto declined = [&] { return createdCallId && declinedCall_ == createdCallId; };
    const auto stillOwned = [&] {
        return !call_.isDisposed() && call_.generation() == generation && createdCallId &&
               call_.state().ownsOutgoingSetup(*createdCallId);
    };
    try {
        call_.surroundings().stopVoiceMessage();
        if (call_.isDisposed() || call_.state().isActive())
            throw CallSetupStopped("a call became active meanwhile");
        call_.prepareAudioRouteForNewCall(callType);
        // Taken before the first suspension of this block, so that a different value afterwards
        // shows that something else has taken over.
        generation = call_.generation();
        // The desktop grants the microphone and the camera at once.
        co_await call_.initEngine();
        if (call_.isDisposed() || call_.generation() != generation)
            throw CallSetupStopped("the setup was overtaken");

        // The recovery is only set going here; the creation of the call does not wait for it.
        if (!call_.socket().isConnected())
            call_.recoverSocket();
        const auto reply = co_await call_.api().post(
            "call/create", QJsonObject{{"target_user_id", peerId}, {"call_type", callTypeName(callType)}});
        if (!reply.isSuccess() || !reply.hasData()) {
            // An overtaken setup stays silent, or its message would land in the state of whatever
            // replaced it.
            if (!call_.isDisposed() && call_.generation() == generation)
                call_.setError(
                    localizeServerMessage(reply.message, {.en = "Call failed. Please try again."}));
            throw CallSetupStopped("the back end refused the call");
        }
        const auto& data = reply.data;
        // A missing or null name passes this test; a number, for example, throws.
        if (data.has("channel_name") && !data["channel_name"].isNull() && !data["channel_name"].isString())
            throw JsonError("channel_name is not a text");
        const auto channelName = data["channel_name"].string();
        const CallGrant grant(data);
        // A null id becomes 0, and only a positive id is kept. It is noted before the overtaken
        // check below, so that a call which already exists at the back end is still compensated
        // when this setup has lost its turn.
        const auto callId = data["call_id"].isNull() ? 0 : data["call_id"].integer();
        if (callId > 0)
            createdCallId = callId;
        if (call_.isDisposed() || call_.generation() != generation)
            throw CallSetupStopped("the setup was overtaken");
        if (callId <= 0 || channelName.isEmpty() || !grant.admits()) {
            logLine("CallService") << "Invalid call data: channelName or token is empty";
            call_.setError(genericCallFailureText());
            throw CallSetupStopped("invalid call data");
        }

        // From here the call is visible in the state. The checks below therefore use stillOwned,
        // which also asks whether the state still holds this very call.
        call_.ring(CallInfo{.callId = callId,
                            .channelName = channelName,
                            .peerId = peerId,
                            .peerName = peerName,
                            .peerAvatar = peerAvatar,
                            .callType = callType,
                            .isOutgoing = true,
                            .startTime = Clock::now(),
                            .remoteRtcUserId = grant.remoteRtcUserId});
        call_.upkeep().scheduleCredentialRefresh(grant.expiresAt);

        if (!stillOwned())
            throw CallSetupStopped("the call was withdrawn");
        co_await call_.joinRoom(channelName, callType, grant);
        if (!stillOwned())
            throw CallSetupStopped("the call was withdrawn");
        // Only after the join and the ownership check, so that a call withdrawn during the join
        // gets no heartbeat.
        call_.upkeep().startHeartbeat(callId);
        if (!stillOwned())
            throw CallSetupStopped("the call was withdrawn");
        started = true;
    } catch (const CallSetupStopped&) {
        // An ordinary stop: the reason, if any, is already in the state.
    } catch (const std::exception& error) {
        // The exception is passed on through std::current_exception, which yields it only while
        // this handler runs.
        logLine("CallService") << "Start call error:" << error.what();
        failureReason = rtcAcceptedSetupFailureReason(std::current_exception());
        // An entry cut short by the callee's answer ended with the call, which failed in nothing.
        if (!call_.isDisposed() && call_.generation() == generation && !declined()) {
            auto next = call_.state();
            next.state = CallState::idle;
            next.errorMessage = classifyCallError(std::current_exception(), "call");
            call_.setState(next);
        }
    }
    if (started)
        co_return true;
    // A callee who is busy, in another call or a meeting, answers at once, often before the own entry into
    // the room is over.
    startDeclined_ = declined();
    // Runs even when the generation has moved on, because the created call exists at the back end
    // regardless of what the state shows now.
    if (createdCallId)
        co_await call_.compensateFailedSetup(*createdCallId, failureReason, false);
    // Under another generation the engine may already serve a newer call, so it is released only
    // while this setup is current.
    if (!call_.isDisposed() && generation && call_.generation() == generation)
        co_await call_.releaseRtcEngineAfterFailedSetup();
    co_return false;
}

// Shows the end first and settles with the back end afterwards: ringing stops, the state becomes
// ended, the room is left, and only then is the reply awaited. A repeated cancel of the same call
// returns at once.
Task<> OutgoingCall::cancel(QString reason)
{
    const auto callId = call_.state().callId();
    if (call_.isDisposed() || !callId || call_.state().state != CallState::outgoing ||
        cancellingCall_ == callId)
        co_return;
    cancellingCall_ = callId;
    call_.ringing().stop();
    // Kept in a variable instead of awaited here, so that a slow reply does not hold up the ended
    // state.
    const auto withdrawal = call_.api().remove((ApiPath("call") / *callId).with("reason", reason));
    auto ended = call_.state();
    ended.state = CallState::ended;
    call_.setState(ended);
    co_await call_.leaveWhenEndShown();
    // An empty result means that the deadline passed. Only a confirmed withdrawal is recorded as
    // terminal; a refusal or a timeout is logged, and the reset below happens either way.
    const auto reply = co_await withDeadline(CallService::cancelReplyLimit, withdrawal);
    if (reply && reply->isSuccess())
        call_.records().recordTerminal(*callId);
    else
        logLine("CallService") << "Cancel call signaling error:" << (reply ? reply->message : "timed out");
    // Another call may have been placed during the waits, and its state must not be wiped.
    if (!call_.isDisposed() && call_.state().callId() == callId)
        call_.resetState();
}

// Acts only on an own call that still rings out, so a second answer finds the state at connecting
// and changes nothing. The timeout then bounds the wait for the connection.
void OutgoingCall::handleAccepted()
{
    if (call_.state().state != CallState::outgoing || !call_.state().callInfo ||
        !call_.state().callInfo->isOutgoing)
        return;
    call_.ringing().stop();
    auto next = call_.state();
    next.state = CallState::connecting;
    call_.setState(next);
    call_.upkeep().startConnectionTimeout();
}

// Answers true only when the same call has reached connecting or connected afterwards. The flag
// turns away a second run while the first is suspended.
Task<bool> OutgoingCall::restoreAcceptedCallFromBackground()
{
    if (call_.isDisposed() || restoringAcceptedCall_ || !call_.state().callInfo)
        co_return false;
    restoringAcceptedCall_ = true;
    const auto callId = call_.state().callInfo->callId;
    const bool accepted = call_.records().consumeAccepted(callId);
    bool restored = false;
    // The recorded answer counts only if the call it belongs to still rings out; otherwise it is
    // dropped.
    if (accepted && !call_.isDisposed() && call_.state().state == CallState::outgoing &&
        call_.state().callInfo->isOutgoing && call_.state().callId() == callId) {
        co_await call_.handleRemoteCallSignal({{"type", "call_accepted"}, {"call_id", callId}});
        restored = call_.state().callId() == callId && (call_.state().state == CallState::connecting ||
                                                        call_.state().state == CallState::connected);
    }
    restoringAcceptedCall_ = false;
    co_return restored;
}

// The waits add up, so the attempts come about 0, 250 and 1250 ms after the wake. An answer
// recorded slightly late is thus still found, and the loop ends early once the call no longer
// rings out.
Task<> OutgoingCall::restoreAcceptedCallAfterLifecycleWake()
{
    for (const auto wait : {0ms, 250ms, 1000ms}) {
        co_await delay(wait);
        if (call_.isDisposed() || call_.state().state != CallState::outgoing || !call_.state().callInfo ||
            !call_.state().callInfo->isOutgoing)
            co_return;
        if (co_await restoreAcceptedCallFromBackground())
            co_return;
    }
}

} // namespace jorvex
