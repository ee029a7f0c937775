/*
 * Takes the call events from the socket and leads an incoming call from its first signal to
 * ringing, and on to an answer, a rejection or a cancellation. Events that end a call are recorded
 * before anything else is decided, so that a ring arriving late is suppressed. The checks before
 * ringing and the steps of an answer wait for the network, and the call can change during each
 * wait; they therefore test it again afterwards. An answer that fails is undone at the back end if
 * it was accepted there, and its engine is released.
 */
#include "domain/call/IncomingCall.h"

#include "core/network/ApiClient.h"
#include "core/network/ApiConfig.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"
#include "domain/call/CallService.h"
#include "domain/call/CallUpkeep.h"
#include "domain/call/OutgoingCall.h"

#include <QJsonDocument>

namespace jorvex {
namespace {

// Compact form keeps a logged payload on one line.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

void IncomingCall::stopListening()
{
    // std::as_const keeps the loop from detaching the Qt container, which would copy the list if
    // it is shared.
    for (const auto& id : std::as_const(handlerIds_))
        call_.socket().unregisterHandler(id);
    handlerIds_.clear();
}

// Drops the earlier handlers first, so that calling it twice does not handle each event twice.
void IncomingCall::listen()
{
    stopListening();
    for (const auto* type : {"incoming_call", "call_accepted", "call_answered_elsewhere", "call_rejected",
                             "call_ended", "call_cancelled"}) {
        // The captured type points to a string literal, which lives as long as the program, so it
        // stays valid after the loop. It is only logged; handleSignal goes by the type in the
        // frame.
        handlerIds_ << call_.socket().registerHandler(type, this, [this, type](const Json& frame) {
            logLine("CallService") << "Call event:" << type;
            handleSignal(frame.object());
        });
    }
}

// Sorts an event by its type and by the call it names. The frame is taken by value because the
// handler returns at the first wait, while this coroutine still needs the data.
Task<> IncomingCall::handleSignal(QJsonObject frame)
{
    if (call_.isDisposed())
        co_return;
    const auto event = decodeCallSignal(frame);
    const auto& type = event.type;
    if (type == "incoming_call") {
        co_await handleIncoming(event.data);
        co_return;
    }
    static const QStringList terminalTypes{"call_answered_elsewhere", "call_rejected", "call_ended",
                                           "call_cancelled"};
    if (terminalTypes.contains(type)) {
        if (!event.callId) {
            logLine("CallService") << "Ignore terminal signal without call_id:" << compact(event.data);
            co_return;
        }
        // Recorded before the comparison with the current call, since the event may come first: if
        // the cancellation of call 42 overtakes its ring, the ring finds 42 terminal and is not
        // shown.
        call_.records().recordTerminal(*event.callId);
    }
    const auto currentId = call_.state().callId();
    if (!event.isAbout(currentId)) {
        logLine("CallService") << "Ignore stale/invalid" << type << ": remote=" << event.callId.value_or(0)
                               << "current=" << currentId.value_or(0);
        co_return;
    }
    const auto& reason = event.reason;
    // The event is about the current call, so callInfo is present. This refers into the live
    // state, so it is read only before the call is ended or reset.
    const auto& info = *call_.state().callInfo;
    if (type == "call_accepted") {
        // A repeated acceptance finds the call past outgoing and does nothing.
        if (call_.state().state == CallState::outgoing && info.isOutgoing)
            call_.outgoing().handleAccepted();
    } else if (type == "call_rejected") {
        if (info.isOutgoing && call_.state().isActive()) {
            call_.outgoing().noteDeclined(info.callId);
            call_.tellDeclined();
            co_await call_.endCall(reason.isEmpty() ? "decline" : reason, false);
        }
    } else if (type == "call_ended") {
        if (call_.state().isActive())
            co_await call_.endCall(reason.isEmpty() ? "hangup" : reason, false);
    } else if (type == "call_cancelled") {
        if (!info.isOutgoing && call_.state().isActive())
            handleCancelled();
    } else if (type == "call_answered_elsewhere") {
        if (!info.isOutgoing && call_.state().isActive())
            co_await call_.endCall("answered_elsewhere", false);
    }
}

// Admits a ring once. The id may come as 42 or as "42"; without one, nothing can be recorded or
// rejected.
Task<> IncomingCall::handleIncoming(QJsonObject data)
{
    const auto callId = parseCallId(data["call_id"]);
    if (!callId) {
        logLine("CallService") << "Incoming call is missing call_id:" << compact(data);
        co_return;
    }
    // Also takes down a call that is ringing under this id although it has been recorded as over.
    if (!keepPresentation(*callId)) {
        logLine("CallService") << "Suppress terminated incoming call:" << *callId;
        co_return;
    }
    // A repeated signal can arrive while the first is still waiting for the block check; it is
    // dropped here instead of ringing twice.
    if (!call_.records().beginIncoming(*callId)) {
        logLine("CallService") << "Incoming call already in flight:" << *callId;
        co_return;
    }
    try {
        co_await handleIncomingGuarded(data, *callId);
    } catch (...) {
        // The mark has to go on failure as well, or later signals for this call would be taken as
        // still in flight.
        call_.records().finishIncoming(*callId);
        throw;
    }
    call_.records().finishIncoming(*callId);
}

Task<> IncomingCall::rejectAsBusy(qint64 callId)
{
    // The call that keeps the client busy may be this very one, signalled again. Rejecting it
    // would turn down the call that is ringing or running.
    if (call_.state().callId() == callId) {
        logLine("CallService") << "Duplicate incoming call ignored:" << callId;
        co_return;
    }
    const auto reply =
        co_await call_.api().post("call/reject", QJsonObject{{"call_id", callId}, {"reason", "busy"}});
    // Recorded only once the back end has agreed, so that after a failed rejection a repeated
    // signal is handled again.
    if (reply.isSuccess())
        call_.records().recordTerminal(callId);
    else if (reply.code == clientFailureCode)
        logLine("CallService") << "Busy rejection error: call=" << callId << "error=" << reply.message;
    else
        logLine("CallService") << "Busy rejection failed: call=" << callId << "message=" << reply.message;
}

// Checks, then rings. Each wait can let in a cancellation or another call, so the terminal and
// busy tests are repeated before the state is taken over by this call.
Task<> IncomingCall::handleIncomingGuarded(QJsonObject data, qint64 callId)
{
    // Busy: another call is running, being placed, ended or cancelled, or a meeting has the one engine.
    const auto busy = [this] {
        return call_.endingCall() || call_.outgoing().cancellingCall() || call_.outgoing().isStarting() ||
               call_.state().isActive() || call_.surroundings().meetingHoldsMedia();
    };
    if (busy()) {
        co_await rejectAsBusy(callId);
        co_return;
    }
    const auto channelName = data["channel_name"].toVariant().toString().trimmed();
    // Going through a variant accepts numbers and text alike: 1001 and "1001" both give "1001". A
    // missing or null value gives an empty text, which the next test refuses; caller_name may be
    // empty but has to be there.
    const auto callerId = data["caller_id"].toVariant().toString().trimmed();
    if (channelName.isEmpty() || callerId.isEmpty() || !data.contains("caller_name") ||
        data["caller_name"].isNull()) {
        logLine("CallService") << "handleIncomingCall: invalid payload:" << compact(data);
        co_return;
    }
    const auto callerName = data["caller_name"].toVariant().toString();
    // The media libraries get ready while the call is checked and rings, so that an answer is heard sooner.
    RtcEngine::prepareMedia();
    const bool blocked = co_await call_.isBlockedByCurrentUser(callerId);
    // Tested before the block result, since a call that is already over needs no rejection.
    if (call_.records().isTerminal(callId)) {
        logLine("CallService") << "Incoming call terminated during validation:" << callId;
        co_return;
    }
    if (blocked) {
        logLine("CallService") << "Incoming call auto rejected due to block:" << callerId;
        const auto reply =
            co_await call_.api().post("call/reject", QJsonObject{{"call_id", callId}, {"reason", "blocked"}});
        if (reply.isSuccess())
            call_.records().recordTerminal(callId);
        else
            logLine("CallService") << "Blocked-call rejection failed: call=" << callId
                                   << "message=" << reply.message;
        co_return;
    }
    const auto avatar = data["caller_avatar"].toVariant().toString().trimmed();
    // A call_type other than "video" makes a voice call. An absent remote_rtc_user_id leaves the
    // name empty, so the first to join the room counts as the caller.
    CallInfo info{.callId = callId,
                  .channelName = channelName,
                  .peerId = callerId,
                  .peerName = callerName,
                  .peerAvatar = avatar.isEmpty() ? QString() : ApiConfig::getMediaUrl(avatar),
                  .callType = data["call_type"].toString() == "video" ? CallType::video : CallType::voice,
                  .isOutgoing = false,
                  .startTime = Clock::now(),
                  .remoteRtcUserId = data["remote_rtc_user_id"].toVariant().toString().trimmed()};
    call_.surroundings().stopVoiceMessage();
    if (call_.records().isTerminal(callId)) {
        logLine("CallService") << "Incoming call terminated before presentation:" << callId;
        co_return;
    }
    // The checks above awaited: a call may have been placed or taken meanwhile, and that one stays.
    if (busy()) {
        co_await rejectAsBusy(callId);
        co_return;
    }
    call_.prepareAudioRouteForNewCall(info.callType);
    call_.ring(info);
    // Tested once more after ringing began: a call that has become terminal is taken off the state
    // and not presented.
    if (keepPresentation(callId)) {
        logLine("CallService") << "Desktop: showing in-app IncomingCallPage";
        call_.presentIncoming(info);
    }
}

// Tells whether a call may still be shown, and clears it from the state if not, so callers need
// only stop on false.
bool IncomingCall::keepPresentation(qint64 callId)
{
    if (!call_.records().isTerminal(callId))
        return true;
    logLine("CallService") << "Discard incoming presentation for terminal call:" << callId;
    clearPresentation(callId);
    return false;
}

// Limited to this id and to the incoming state, so that a late signal cannot wipe out another call
// or one that is already being answered.
void IncomingCall::clearPresentation(qint64 callId)
{
    if (call_.state().state == CallState::incoming && call_.state().callId() == callId) {
        call_.resetState();
    }
}

// Turns the ringing call down locally first and tells the back end afterwards, so that a slow or
// failed request does not keep it ringing.
Task<> IncomingCall::reject(QString reason)
{
    if (call_.isDisposed() || rejecting_ || call_.state().state != CallState::incoming ||
        !call_.state().callInfo)
        co_return;
    rejecting_ = true;
    // Copied out now, because the state is reset before the request that needs the id.
    const auto callId = call_.state().callInfo->callId;
    call_.surroundings().cancelCallToast();
    // Unlike a busy rejection, this is recorded whatever the reply: the user has decided, and a
    // repeated signal must not ring again.
    call_.records().recordTerminal(callId);
    call_.resetState();
    const auto reply =
        co_await call_.api().post("call/reject", QJsonObject{{"call_id", callId}, {"reason", reason}});
    if (reply.code == clientFailureCode)
        logLine("CallService") << "Reject call error:" << reply.message;
    else if (!reply.isSuccess())
        logLine("CallService") << "Decline not acknowledged";
}

// The call may have been cancelled while it was being answered, when an engine can already exist;
// hence the release after the reset. The answer itself stops at its next isAnswerCurrent test.
Task<> IncomingCall::handleCancelled()
{
    // The toast of the call that rang goes with it.
    call_.surroundings().cancelCallToast();
    call_.resetState();
    co_await call_.releaseRtcEngineAfterFailedSetup();
}

// Connected counts as well as connecting, because the other party may appear in the room before
// the join has returned. The generation tells this attempt from a later one for the same id.
bool IncomingCall::isAnswerCurrent(qint64 callId, int generation) const
{
    return !call_.isDisposed() && call_.generation() == generation && call_.state().callId() == callId &&
           (call_.state().state == CallState::connecting || call_.state().state == CallState::connected);
}

// Starts the answer of the ringing call. The flag and the change to connecting both come before
// the first wait, so a second press finds the answer under way and returns false.
Task<bool> IncomingCall::accept()
{
    logLine("CallService") << "acceptCall called, state=" << call_.stateName()
                           << ", callInfo=" << call_.state().callInfo.has_value();
    if (accepting_) {
        logLine("CallService") << "acceptCall already in progress";
        co_return false;
    }
    if (call_.state().state != CallState::incoming || !call_.state().callInfo) {
        logLine("CallService") << "acceptCall failed: invalid state or no callInfo";
        call_.setError(genericCallFailureText());
        co_return false;
    }
    accepting_ = true;
    call_.ringing().stop();
    // A copy, since the state is replaced just below and may change again while the answer is set
    // up.
    const auto info = *call_.state().callInfo;
    const auto generation = call_.generation();
    auto next = call_.state();
    next.state = CallState::connecting;
    next.connectionStatus = CallConnectionStatus::connecting;
    next.errorMessage.reset();
    call_.setState(next);
    const bool accepted = co_await doAccept(info.callId, info.callType, info.channelName, generation);
    if (accepted)
        call_.tellAccepted();
    co_return accepted;
}

// Runs the setup inside the try and the cleanup after it, because C++ allows no co_await in a
// catch block. CallSetupStopped marks an end that is already explained, or a call that went away,
// and goes straight to the cleanup; other errors are turned into a message first.
Task<bool> IncomingCall::doAccept(qint64 callId, CallType callType, QString channelName, int generation)
{
    bool acceptedOnServer = false;
    QString failureReason = "rtc_join_failed_client";
    // Puts the state to idle with the message. From then on isAnswerCurrent is false, so the later
    // steps and callbacks that rely on it stop.
    const auto fail = [&](const QString& message) {
        auto next = call_.state();
        next.state = CallState::idle;
        next.errorMessage = message;
        call_.setState(next);
    };
    bool joined = false;
    try {
        co_await call_.media().loadConfigIfNeeded();
        if (!isAnswerCurrent(callId, generation))
            throw CallSetupStopped("the call went away");
        if (!call_.isEnabled()) {
            fail(mediaServiceUnavailableText());
            throw CallSetupStopped("calls are off");
        }
        // The setup runs beside the request, and its exception is kept here until the reply is
        // known. Thrown at once, it would hide whether the back end had accepted the call.
        const auto engineFailure = std::make_shared<std::exception_ptr>();
        const auto engineSetup = call_.initEngineInto(engineFailure);
        const auto reply = co_await call_.api().post("call/accept", QJsonObject{{"call_id", callId}});
        // Noted before any test can throw: if the engine fails or the call goes away after a
        // successful reply, the acceptance is still taken back below.
        acceptedOnServer = reply.isSuccess();
        // Waited for even when the request failed, so that the engine is not still being set up
        // when the cleanup releases it.
        co_await engineSetup;
        if (*engineFailure)
            std::rethrow_exception(*engineFailure);
        if (!isAnswerCurrent(callId, generation))
            throw CallSetupStopped("the call went away");
        if (!reply.isSuccess() || !reply.hasData()) {
            logLine("CallService") << "Accept API failed:" << reply.message;
            fail(genericCallFailureText());
            throw CallSetupStopped("the back end refused the answer");
        }
        const CallGrant grant(reply.data);
        if (!grant.admits()) {
            logLine("CallService") << "Accept call: token is empty";
            fail(genericCallFailureText());
            throw CallSetupStopped("no credential");
        }
        // Started before the join, so that a join that hangs is also cut off.
        call_.upkeep().startConnectionTimeout();
        // An empty name in the grant leaves the one that came with the ring.
        if (!grant.remoteRtcUserId.isEmpty()) {
            auto next = call_.state();
            next.callInfo->remoteRtcUserId = grant.remoteRtcUserId;
            call_.setState(next);
        }
        call_.upkeep().scheduleCredentialRefresh(grant.expiresAt);
        if (!isAnswerCurrent(callId, generation))
            throw CallSetupStopped("the call went away");
        co_await call_.joinRoom(channelName, callType, grant);
        if (!isAnswerCurrent(callId, generation))
            throw CallSetupStopped("the call went away");
        call_.upkeep().startHeartbeat(callId);
        logLine("CallService") << "Joined channel successfully";
        joined = isAnswerCurrent(callId, generation);
    } catch (const CallSetupStopped&) {
    } catch (const std::exception& error) {
        logLine("CallService") << "Accept call error:" << error.what();
        failureReason = rtcAcceptedSetupFailureReason(std::current_exception());
        if (isAnswerCurrent(callId, generation))
            fail(classifyCallError(std::current_exception(), "answer"));
    }
    // If the generation has moved on, the flag may belong to a newer answer and is left to it.
    if (call_.generation() == generation)
        accepting_ = false;
    if (joined)
        co_return true;
    if (acceptedOnServer)
        co_await call_.compensateFailedSetup(callId, failureReason, true);
    // The engine is released only while this attempt still owns the session; after a change of
    // generation it could be the next call's engine.
    if (!call_.isDisposed() && call_.generation() == generation)
        co_await call_.releaseRtcEngineAfterFailedSetup();
    co_return false;
}

} // namespace jorvex
