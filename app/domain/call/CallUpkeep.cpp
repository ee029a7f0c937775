/*
 * Turns what the media engine reports into changes of the call's state, and keeps a joined call
 * running or ends it. makeEngineHandler routes the engine's callbacks here; they copy the call's
 * state, edit the copy and put it back whole through setState. A lost link, a missing other party
 * and a call that does not connect each start a wait that ends the call unless it recovers.
 * Credentials are renewed through the shared RtcSession, prompted by its schedule, by the engine
 * or by a retry timer. Waits and requests outlast the moment that began them, so the call is
 * checked again before anything acts on it.
 */
#include "domain/call/CallUpkeep.h"

#include "core/network/ApiClient.h"
#include "core/utils/Log.h"
#include "domain/call/CallService.h"

#include <QPointer>

namespace jorvex {
namespace {

// On an answered call this covers the own join as well as the wait for the other party: a join
// that takes 8 seconds leaves 12 for the other party to appear.
constexpr Duration acceptToJoinLimit = 20s;
// Counts for the other party's absence only. The grace for the own link belongs to RtcSession,
// which startGrace uses without a limit from here.
constexpr Duration remoteGraceLimit = 30s;

} // namespace

CallUpkeep::CallUpkeep(CallFlow& call) : call_(call), session_(call.media().session()) {}

// With "u7" named, only "u7" matches. With no name, whoever asks matches, until onRemoteJoined
// stores the first comer's id and so shuts out the rest. Without a call nobody is the other party.
bool CallUpkeep::isRemoteParty(const QString& rtcUserId) const
{
    // Anyone else who publishes in the room (a shared screen, say) comes and goes without touching the call.
    if (!call_.state().callInfo)
        return false;
    const auto& named = call_.state().callInfo->remoteRtcUserId;
    return named.isEmpty() || named == rtcUserId;
}

// Builds the callbacks for one engine. They hold a QPointer instead of a bare this, because the
// engine shares the handler and may report after this object is destroyed; the pointer is then
// null and the report is dropped.
RtcEventHandlerPtr CallUpkeep::makeEngineHandler()
{
    // A new engine opens the devices afresh.
    failedDevices_.clear();
    auto handler = std::make_shared<RtcEngineEventHandler>();
    QPointer self(this);
    // Whether the call still hears its engine: not once the service is disposed.
    const auto listening = [self] { return self && !self->call_.isDisposed(); };
    handler->onJoinChannelSuccess = [self](const RtcConnection&, int) {
        if (!self)
            return;
        // Until this is set, onConnectionStateChanged starts no grace, so a link that drops while
        // the room is still being entered is left to the setup.
        self->joinedRoom_ = true;
        auto& call = self->call_;
        // A desktop plays the call on its speakers, whatever the call's kind, until the engine says
        // otherwise.
        if (!call.isDisposed() && !call.state().audioRoute && call.state().isActive()) {
            auto next = call.state();
            next.audioRoute = AudioRouteType::speakerPhone;
            next.isSpeakerOn = true;
            call.setState(next);
        }
    };
    handler->onUserJoined = [self, listening](const RtcConnection&, const QString& uid, int) {
        if (listening())
            self->onRemoteJoined(uid);
    };
    handler->onUserOffline = [self, listening](const RtcConnection&, const QString& uid,
                                               UserOfflineReasonType) {
        // Only a connected call can lose its other party; before that, the connection timeout
        // covers one who is absent.
        if (!listening() || self->call_.state().state != CallState::connected)
            return;
        if (!self->isRemoteParty(uid)) {
            logLine("TRTC") << "Ignore offline event of another user:" << uid
                            << self->call_.state().callInfo->remoteRtcUserId;
            return;
        }
        self->startRemoteOfflineGrace(uid);
    };
    handler->onRemoteVideoStateChanged = [self, listening](const RtcConnection&, const QString& uid,
                                                           RemoteVideoState state, int, int) {
        if (!listening())
            return;
        auto& call = self->call_;
        if ((call.state().state != CallState::connected && call.state().state != CallState::connecting) ||
            !self->isRemoteParty(uid))
            return;
        auto next = call.state();
        // Only the stopped state counts as video off; any other report turns the flag on again.
        next.isRemoteVideoEnabled = state != RemoteVideoState::remoteVideoStateStopped;
        call.setState(next);
    };
    handler->onForcedExit = [self, listening](const RtcConnection&, int reason) {
        if (!listening())
            return;
        logLine("TRTC") << "Room terminated by server: reason=" << reason;
        if (self->call_.state().isActive())
            self->call_.endCall("rtc_forced_exit", false);
    };
    handler->onError = [self, listening](int code, const QString& message) {
        if (!listening())
            return;
        logLine("TRTC") << "Error:" << code << message;
        auto& call = self->call_;
        // A participant's streams are told of through onSubscriptionFailed, and only the other party's.
        if (call.state().state == CallState::idle || code == roomErrors::subscriptionFailed)
            return;
        auto next = call.state();
        // An error of the link replaces the message and marks the link as failed, while an error
        // of a device is added to a list.
        if (isConnectionError(code)) {
            next.errorMessage = engineErrorText(code);
            next.connectionStatus = CallConnectionStatus::failed;
        } else {
            // A failed device leaves the link as it is, so nothing says that it is recovering; it stays told
            // once the link is up, beside any other device that failed.
            auto& failed = self->failedDevices_;
            // A device that reports the same code again is listed once: codes 1, 2, 1 leave 1, 2.
            // The message is then built anew from the whole list, so a second failure does not
            // hide the first.
            if (std::ranges::find(failed, code) == failed.end())
                failed.push_back(code);
            next.errorMessage = failedDevicesText(failed);
            next.failedDevices = failed;
        }
        call.setState(next);
    };
    handler->onSubscriptionFailed = [self, listening](const RtcConnection&, const QString& uid, qint64 feed) {
        if (!listening() || !self->call_.state().isActive() || !self->isRemoteParty(uid))
            return;
        auto next = self->call_.state();
        next.errorMessage = engineErrorText(roomErrors::subscriptionFailed);
        // retryMedia needs the feed to ask for it again. There is room for one feed, so a later
        // failure replaces an earlier one.
        next.unreceivedFeed = feed;
        self->call_.setState(next);
    };
    handler->onConnectionStateChanged = [self, listening](const RtcConnection&, ConnectionStateType state,
                                                          ConnectionChangedReasonType reason) {
        if (listening())
            self->onConnectionStateChanged(state, reason);
    };
    handler->onTokenPrivilegeWillExpire = [self, listening](const RtcConnection&, const QString&) {
        if (listening() && self->call_.state().isActive()) {
            logLine("TRTC") << "RTC credentials will expire, refreshing";
            self->renewToken();
        }
    };
    handler->onRequestToken = [self, listening](const RtcConnection&) {
        if (listening() && self->call_.state().isActive()) {
            logLine("TRTC") << "RTC credentials requested, refreshing";
            self->renewToken();
        }
    };
    handler->onAudioRoutingChanged = [self, listening](AudioRouteType route) {
        if (!listening())
            return;
        auto next = self->call_.state();
        // The engine's report overrides the speaker default set on joining, and both fields change
        // together so that they cannot disagree.
        next.audioRoute = route;
        next.isSpeakerOn = route == AudioRouteType::speakerPhone;
        self->call_.setState(next);
    };
    return handler;
}

// Handles both the first arrival and a return. The first arrival moves an outgoing or connecting
// call to connected. A return within the grace finds the call connected already, so it only stops
// the timers and the ringing, and connectTime keeps the moment of the first arrival.
void CallUpkeep::onRemoteJoined(const QString& rtcUserId)
{
    if (!isRemoteParty(rtcUserId)) {
        logLine("TRTC") << "Another publisher in the call's room:" << rtcUserId;
        return;
    }
    remoteGraceTimer_.stop();
    remoteGraceUserId_.clear();
    call_.ringing().stop();
    connectTimer_.stop();
    auto next = call_.state();
    if (next.state == CallState::outgoing || next.state == CallState::connecting) {
        next.state = CallState::connected;
        next.isRemoteVideoEnabled = true;
        // callInfo is present here, since isRemoteParty answers false without it. Storing the id
        // makes later joins and departures of other publishers count as strangers.
        next.callInfo->remoteRtcUserId = rtcUserId;
        next.callInfo->connectTime = Clock::now();
        call_.setState(next);
    }
}

void CallUpkeep::onConnectionStateChanged(ConnectionStateType state, ConnectionChangedReasonType reason)
{
    logLine("TRTC") << "Connection state:" << int(state) << int(reason);
    auto next = call_.state();
    next.connectionStatus = connectionStatusFor(state, reason);
    // A message about the link is out of date once the link is up, but a device that could not be
    // opened is not repaired by that, so the text is built again from the failed devices.
    if (state == ConnectionStateType::connectionStateConnected)
        next.errorMessage = failedDevicesText(failedDevices_);
    call_.setState(next);
    if (state == ConnectionStateType::connectionStateConnected)
        session_.cancelGrace();
    const bool lost = state == ConnectionStateType::connectionStateDisconnected ||
                      state == ConnectionStateType::connectionStateFailed;
    const auto& current = call_.state();
    // The grace is for an unexpected loss in a room that was entered. Leaving the channel, or a
    // call that is already ending, also takes the link down and must not be reported as a network
    // error.
    if (lost && joinedRoom_ &&
        (current.state == CallState::connected || current.state == CallState::connecting) &&
        !(call_.endingCall() && call_.endingCall() == current.callId()) &&
        reason != ConnectionChangedReasonType::connectionChangedLeaveChannel) {
        logLine("TRTC") << "Connection unavailable during call, waiting for recovery";
        startDisconnectGrace();
    }
}

// The id is kept with the callback, so a grace begun for call 5 does nothing if call 6 is running
// when it fires. A call that is being ended is left alone too, so that it is not ended twice.
void CallUpkeep::startDisconnectGrace()
{
    if (!call_.state().callInfo)
        return;
    const auto callId = call_.state().callId();
    session_.startGrace([this, callId] {
        if (call_.isDisposed() || !call_.state().isActive() || call_.state().callId() != callId ||
            (call_.endingCall() && call_.endingCall() == callId))
            return;
        logLine("TRTC") << "RTC connection did not recover within grace period";
        call_.endCall("network_error");
    });
}

// A repeated report about the same user leaves the running timer as it is: offline at 0 seconds
// and again at 20 still ends the call at 30, not at 50.
void CallUpkeep::startRemoteOfflineGrace(const QString& rtcUserId)
{
    if (!call_.state().callInfo)
        return;
    if (remoteGraceTimer_.isActive() && remoteGraceUserId_ == rtcUserId)
        return;
    remoteGraceUserId_ = rtcUserId;
    const auto callId = call_.state().callId();
    remoteGraceTimer_.once(remoteGraceLimit, [this, callId] {
        // Cleared before the checks, so that no user is remembered once the timer has fired, even
        // when the call has changed and nothing else happens.
        remoteGraceUserId_.clear();
        if (call_.isDisposed() || call_.state().state != CallState::connected ||
            call_.state().callId() != callId)
            return;
        logLine("TRTC") << "Remote user did not recover within grace period";
        call_.endCall("remote_network_timeout");
    });
}

// The callback tests the call's state but not its id, so the timer has to be stopped when its call
// goes away. onRemoteJoined does so when the other party comes, and stopConnectionTimeout serves
// the other ways out.
void CallUpkeep::startConnectionTimeout()
{
    connectTimer_.once(acceptToJoinLimit, [this] {
        if (call_.isDisposed() ||
            (call_.state().state != CallState::connecting && call_.state().state != CallState::outgoing))
            return;
        logLine("CallService") << "Connection timeout, ending call";
        call_.setError(genericCallFailureText());
        call_.endCall("connection_timeout");
    });
}

// Clearing credentialsLost_ lets the next call renew again, as renewToken refuses while it is set.
// The connection timeout is not touched here and has its own stop, and the failed devices stay
// until a new engine handler is made.
void CallUpkeep::cancelRecoveryWork()
{
    remoteGraceTimer_.stop();
    remoteGraceUserId_.clear();
    credentialRetryTimer_.stop();
    retryCount_ = 0;
    credentialsLost_ = false;
    joinedRoom_ = false;
}

// Needs a feed noted by onSubscriptionFailed and a live engine, else it does nothing. The note is
// taken back at once, without waiting for the streams; if they fail again, the engine's report
// sets it anew.
void CallUpkeep::retryMedia()
{
    auto& call = call_;
    if (call.isDisposed() || !call.state().unreceivedFeed || !call.engine())
        return;
    call.engine()->retryParticipant(*call.state().unreceivedFeed);
    auto next = call.state();
    next.unreceivedFeed.reset();
    next.errorMessage = failedDevicesText(failedDevices_);
    call.setState(next);
}

// ---- Heartbeat and credentials --------------------------------------------------------------------

void CallUpkeep::startHeartbeat(qint64 callId)
{
    session_.startHeartbeat([this, callId] { return beat(callId); },
                            [this](ApiResponse<> reply) {
                                // A request that never reached the back end loses the lease; a refusal is
                                // a conflict.
                                const bool unreachable = reply.code == clientFailureCode;
                                call_.endCall(unreachable ? "rtc_session_lease_lost" : "rtc_session_conflict",
                                              false);
                            });
}

// The id is a parameter by value, so it lives in the coroutine while the request runs. An empty
// result means that no request was sent, because the call is over or another has taken its place.
Task<std::optional<ApiResponse<>>> CallUpkeep::beat(qint64 callId)
{
    if (call_.isDisposed() || call_.state().callId() != callId || !call_.state().isActive())
        co_return std::nullopt;
    co_return co_await call_.api().post("call/heartbeat", QJsonObject{{"call_id", callId}});
}

void CallUpkeep::scheduleCredentialRefresh(const QJsonValue& expiresAt)
{
    // The old schedule goes even when the call is no longer active, so that no refresh is left
    // over from earlier credentials.
    session_.cancelRefresh();
    if (call_.isDisposed() || !call_.state().isActive())
        return;
    session_.scheduleRefresh(rtcCredentialExpiry(expiresAt), [this] {
        if (!call_.isDisposed() && call_.state().isActive())
            renewToken();
    });
}

// Compares the room as well as the id, because credentials are asked for one pair of both and must
// not be used for another.
bool CallUpkeep::isCallCurrent(qint64 callId, const QString& channelName) const
{
    const auto& state = call_.state();
    return !call_.isDisposed() && state.isActive() && state.callInfo && state.callInfo->callId == callId &&
           state.callInfo->channelName == channelName;
}

// The one entry to a renewal, for the schedule, the engine's two requests and the retry timer.
// While a retry is waiting, other prompts are dropped, so an engine that keeps asking cannot cut
// the delay short; once the credentials are lost, nothing starts again.
void CallUpkeep::renewToken()
{
    if (credentialsLost_ || credentialRetryTimer_.isActive())
        return;
    const auto& state = call_.state();
    if (call_.isDisposed() || !state.callInfo || !call_.engine() || !state.isActive())
        return;
    renew(state.callInfo->callId, state.callInfo->channelName);
}

// Runs on its own, as renewToken does not wait for it. The id and the room are therefore copies,
// which stay valid when the call's state is replaced meanwhile.
Task<> CallUpkeep::renew(qint64 callId, QString channelName)
{
    using Result = RtcRenewal::Result;
    // The first callback fetches the credentials; the second lets the session find out whether
    // they are still wanted. If not, the result is stale and the call's state and the retry count
    // stay as they are.
    const auto renewal =
        co_await session_.renew([this, callId, channelName] { return fetchCredentials(callId, channelName); },
                                [this, callId, channelName] { return isCallCurrent(callId, channelName); });
    switch (renewal.result) {
    case Result::stale:
        co_return;
    case Result::refused:
    case Result::failed:
        handleRenewalFailure(callId, channelName, renewal.message, renewal.code);
        co_return;
    case Result::timedOut:
        // A timeout is final and gets no retry. The flag is set before the call is ended, so that
        // a prompt arriving while it ends does not start another renewal.
        credentialsLost_ = true;
        co_await call_.endCall("rtc_credentials_timeout", false);
        co_return;
    case Result::renewed:
        credentialRetryTimer_.stop();
        // A success starts the count afresh, so the next failure is attempt 1 again, however many
        // came before.
        retryCount_ = 0;
        credentialsLost_ = false;
        session_.scheduleRefresh(renewal.expiry, [this] {
            if (!call_.isDisposed() && call_.state().isActive())
                renewToken();
        });
        logLine("TRTC") << "RTC credentials refreshed";
        co_return;
    }
}

// A refusal or failure is handed on with its own code, which later decides whether a retry is
// worthwhile.
Task<ApiResponse<RtcCredentials>> CallUpkeep::fetchCredentials(qint64 callId, QString channelName)
{
    const auto reply = co_await call_.api().get(
        ApiPath("call/token").with("call_id", callId).with("channel_name", channelName), {.fresh = true});
    if (!reply.isSuccess())
        co_return reply.failure();
    const CallGrant grant(reply.data);
    co_return ApiResponse<RtcCredentials>(
        0, reply.message,
        RtcCredentials{grant.credential, grant.privateMapKey, rtcCredentialExpiry(grant.expiresAt)});
}

// Either plans one more attempt or gives up. With retryCount_ at 0, the first failure asks for a
// plan as attempt 1; when there is no plan for the code and attempt, the credentials count as
// lost.
void CallUpkeep::handleRenewalFailure(qint64 callId, QString channelName, const QString& error, qint64 code)
{
    const auto attempt = retryCount_ + 1;
    const auto plan = rtcTokenRenewalRetryPlan(code, attempt);
    if (!plan) {
        credentialsLost_ = true;
        logLine("TRTC") << "RTC credential refresh will not retry: code=" << code << "retry=" << attempt
                        << "error=" << error;
        // The failure may belong to a call that has since been replaced, and the one now running
        // must not be ended for it.
        if (isCallCurrent(callId, channelName))
            call_.endCall("rtc_credentials_lost", false);
        return;
    }
    retryCount_ = plan->attempt;
    logLine("TRTC") << "RTC credential refresh retry" << attempt << "scheduled in"
                    << std::chrono::duration_cast<std::chrono::seconds>(plan->delay).count()
                    << "s (code=" << code << ")";
    // The generation ties the retry to this media session: if the session has moved on by the time
    // the delay is over, the retry does nothing, even for the same call and room.
    const auto generation = session_.generation();
    credentialRetryTimer_.once(plan->delay, [this, callId, channelName, generation] {
        if (session_.generation() == generation && isCallCurrent(callId, channelName) && !credentialsLost_)
            renewToken();
    });
}

} // namespace jorvex
