#include "domain/call/CallService.h"

#include "core/async/Await.h"
#include "core/network/ApiClient.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/desktop/DesktopNotificationService.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/services/sound/tones/AlertTones.h"
#include "core/services/sound/tones/LoopingTone.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "core/services/sound/voice/VoiceMessagePlaybackController.h"
#include "core/utils/Log.h"
#include "domain/call/CallUpkeep.h"
#include "domain/call/IncomingCall.h"
#include "domain/call/OutgoingCall.h"
#include "domain/people/BlockList.h"

#include <QPointer>

namespace jorvex {
namespace {

constexpr Duration ringLimit = 30s;

} // namespace

const Provider<CallService> callServiceProvider{
    Lifetime::account, [] {
        // Signing out, a forced sign-out and an expired session end the call while the session can still
        // say so, and before its token goes.
        authServiceProvider().hooks().endCall = [] { return callServiceProvider().endForSignOut(); };
        return std::make_unique<CallService>(
            apiClientProvider(), webSocketServiceProvider(), preferencesProvider(),
            CallSurroundings{
                .cancelCallToast = [] { desktopNotificationServiceProvider().cancelCallNotification(); },
                .setCallOwnsAudio =
                    [](bool owns) { notificationSoundServiceProvider().setCallOwnsAudio(owns); },
                .stopVoiceMessage = [] { voiceMessagePlaybackProvider().stop(); },
                .playRingback =
                    [] {
                        return std::make_unique<LoopingTone>(
                            "CallService", [](AudioPlayer* player, std::function<bool()>) {
                                return playBundledAlert(player, soundAsset(SoundOption::ringback));
                            });
                    },
            });
    }};

CallService::CallService(ApiClient& api, WebSocketService& socket, Preferences& preferences,
                         CallSurroundings surroundings)
    : api_(api),
      socket_(socket),
      preferences_(preferences),
      surroundings_(std::move(surroundings)),
      records_(preferences),
      upkeep_(std::make_unique<CallUpkeep>(*this)),
      outgoing_(std::make_unique<OutgoingCall>(*this)),
      incoming_(std::make_unique<IncomingCall>(*this))
{
    session_.engineChanged = [this] { emit changed(); };
    incoming_->listen();
    outgoing_->restoreAcceptedCallAfterLifecycleWake();
    // A callee may have accepted while the application was away.
    connect(&appLifecycleProvider(), &AppLifecycle::resumed, this,
            [this] { outgoing_->restoreAcceptedCallAfterLifecycleWake(); });
}

CallService::~CallService()
{
    dispose();
}

// ---- State ------------------------------------------------------------------------------------------

QString CallService::stateName() const
{
    static const char* names[] = {"idle", "outgoing", "incoming", "connecting", "connected", "ended"};
    return names[int(state_.state)];
}

QString CallService::audioRouteName() const
{
    if (!state_.audioRoute)
        return {};
    static const char* names[] = {"speakerPhone", "earpiece", "wiredHeadset", "bluetoothHeadset",
                                  "soundCard"};
    return names[int(*state_.audioRoute)];
}

QString CallService::connectionStatusName() const
{
    static const char* names[] = {"idle", "connecting", "connected", "reconnecting", "failed"};
    return names[int(state_.connectionStatus)];
}

void CallService::setState(CallServiceState state)
{
    if (disposed_)
        return;
    state_ = std::move(state);
    surroundings_.setCallOwnsAudio(state_.isActive());
    updateRingback();
    emit changed();
}

void CallService::setError(const QString& message)
{
    auto next = state_;
    next.errorMessage = message;
    setState(next);
}

void CallService::updateRingback()
{
    if (state_.state != CallState::outgoing) {
        ringback_.reset();
        return;
    }
    if (!ringback_)
        ringback_ = surroundings_.playRingback();
}

// ---- Configuration and engine ---------------------------------------------------------------------

Task<> CallService::loadConfig()
{
    const auto reply = co_await api_.get("rtc/config", {.fresh = true});
    if (disposed_ || !reply.isSuccess() || !reply.hasData())
        co_return;
    rtcEnabled_ = reply.data["enabled"].value().isBool() && reply.data["enabled"].value().toBool();
    sdkAppId_ = callTextOf(reply.data["sdk_app_id"]);
    mediaServer_ = QUrl(callTextOf(reply.data["media_server"]));
    logLine("CallService") << "Enabled:" << rtcEnabled_ << sdkAppId_.left(8) + "...";
}

Task<> CallService::loadConfigIfNeeded()
{
    if (!isEnabled())
        co_await loadConfig();
}

Task<bool> CallService::isBlockedByCurrentUser(QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty())
        co_return false;
    const auto reply = co_await blockListProvider().check(userId);
    if (!reply.isSuccess()) {
        if (reply.code == clientFailureCode)
            logLine("CallService") << "Block status check failed for" << userId << ":" << reply.message;
        co_return false;
    }
    co_return reply.data.value_or(false);
}

void CallService::prepareAudioRouteForNewCall(CallType callType)
{
    cancelRtcRecoveryWork();
    routeWrites_.invalidate();
    routePolicy_ = {.speakerByDefault = callType == CallType::video};
}

Task<> CallService::initEngine()
{
    return session_.start({.appId = sdkAppId_, .mediaServer = mediaServer_}, upkeep_->makeEngineHandler(),
                          [this] { return !disposed_; });
}

Task<> CallService::initEngineInto(std::shared_ptr<std::exception_ptr> failure)
{
    try {
        co_await initEngine();
    } catch (const std::exception&) {
        *failure = std::current_exception();
    }
}

Task<> CallService::releaseRtcEngineAfterFailedSetup()
{
    co_await session_.startSettled();
    if (engine())
        co_await leaveChannel();
}

Task<> CallService::leaveChannel()
{
    if (session_.isTearingDown())
        return session_.teardown();
    upkeep_->stopConnectionTimeout();
    cancelRtcRecoveryWork();
    return session_.teardown([this] { return routeWrites_.invalidateAndDrain(); });
}

Task<> CallService::leaveWhenEndShown()
{
    // The request that tells the other side leaves before the media stops, and the ended call shows.
    co_await nextTurn();
    co_await leaveChannel();
}

Task<> CallService::joinRoom(QString channelName, CallType callType, CallGrant grant)
{
    const bool video = callType == CallType::video;
    if (video)
        engine()->enableVideo();
    co_await engine()->joinChannel(channelName,
                                   {.autoSubscribeAudio = true,
                                    .autoSubscribeVideo = video,
                                    .publishMicrophoneTrack = !state_.isMuted,
                                    .publishCameraTrack = video,
                                    .rtcUserId = grant.rtcUserId,
                                    .privateMapKey = grant.privateMapKey},
                                   grant.credential);
}

void CallService::ring(CallInfo info)
{
    const auto callId = info.callId;
    auto next = state_;
    next.state = info.isOutgoing ? CallState::outgoing : CallState::incoming;
    next.isSpeakerOn = routePolicy_.speakerByDefault;
    next.isVideoEnabled = info.isVideo();
    next.isRemoteVideoEnabled = true;
    next.isMinimized = false;
    next.audioRoute.reset();
    // The caller enters the room while the call rings; the callee only once it answers.
    next.connectionStatus = info.isOutgoing ? CallConnectionStatus::connecting : CallConnectionStatus::idle;
    next.errorMessage.reset();
    next.callInfo = std::move(info);
    setState(next);
    // A call that rings unanswered for too long is withdrawn by its caller and declined by its callee.
    ringTimer_.once(ringLimit, [this, callId] {
        if (disposed_ || state_.callId() != callId)
            return;
        if (state_.state == CallState::outgoing) {
            logLine("CallService") << "Outgoing call unanswered, cancelling";
            cancelCall("answer_timeout");
        } else if (state_.state == CallState::incoming) {
            logLine("CallService") << "Incoming call timeout, auto rejecting";
            rejectCall("timeout");
        }
    });
}

void CallService::cancelRtcRecoveryWork()
{
    session_.newGeneration();
    upkeep_->cancelRecoveryWork();
}

void CallService::resetState()
{
    ringTimer_.stop();
    cancelRtcRecoveryWork();
    endingCall_.reset();
    cancellingCall_.reset();
    accepting_ = false;
    rejecting_ = false;
    routeWrites_.invalidate();
    routePolicy_ = {};
    // No engine outlives its call, or the next call or meeting could not claim the media.
    if (engine() && !session_.isTearingDown())
        leaveChannel();
    if (!disposed_)
        setState({});
}

Task<> CallService::notifyCallEnded(qint64 callId, QString reason)
{
    const auto reply = co_await api_.post("call/end", QJsonObject{{"call_id", callId}, {"reason", reason}});
    if (reply.code == clientFailureCode)
        logLine("CallService") << "End call signaling error:" << reply.message;
    else if (!reply.isSuccess())
        logLine("CallService") << "Hangup not acknowledged";
}

Task<> CallService::recoverSocket()
{
    if (!co_await socket_.ensureConnected())
        logLine("CallService") << "WebSocket unavailable; continuing with REST and call push fallbacks";
}

Task<> CallService::compensateFailedSetup(qint64 callId, QString reason, bool accepted)
{
    const auto reply = co_await api_.post("call/end", QJsonObject{{"call_id", callId}, {"reason", reason}});
    if (reply.isSuccess())
        records_.recordTerminal(callId);
    else if (reply.code == clientFailureCode)
        logLine("CallService") << (accepted ? "Failed to end accepted call after RTC setup error:"
                                            : "Failed to cancel server call after RTC setup error:")
                               << reply.message;
}

// ---- Ending ---------------------------------------------------------------------------------------

Task<> CallService::endCall(QString reason, bool notifyServer)
{
    const auto callId = state_.callId();
    if (disposed_ || !state_.isActive() || (endingCall_ && endingCall_ == callId))
        co_return;
    endingCall_ = callId;
    ringTimer_.stop();
    if (callId && !records_.isTerminal(*callId))
        records_.recordTerminal(*callId);
    surroundings_.cancelCallToast();
    if (notifyServer && callId)
        notifyCallEnded(*callId, reason);
    auto ended = state_;
    ended.state = CallState::ended;
    setState(ended);
    co_await leaveWhenEndShown();
    if (!disposed_ && state_.callId() == callId)
        resetState();
}

Task<> CallService::endForSignOut()
{
    if (state_.state == CallState::incoming)
        co_await rejectCall();
    else if (state_.state == CallState::outgoing)
        co_await cancelCall();
    else
        co_await endCall();
}

void CallService::toggleMute()
{
    if (disposed_)
        return;
    const bool muted = !state_.isMuted;
    if (engine())
        engine()->muteLocalAudioStream(muted);
    auto next = state_;
    next.isMuted = muted;
    setState(next);
}

Task<> CallService::toggleVideo()
{
    if (disposed_ || !state_.callInfo || !state_.callInfo->isVideo() || !engine())
        co_return;
    const auto generation = this->generation();
    if (videoToggleGeneration_ == generation)
        co_return;
    videoToggleGeneration_ = generation;
    const bool target = !state_.isVideoEnabled;
    auto* engine = this->engine();
    try {
        co_await engine->setCallCameraEnabled(target);
        if (!disposed_ && this->generation() == generation && this->engine() == engine && !endingCall_) {
            auto next = state_;
            next.isVideoEnabled = target;
            setState(next);
        }
    } catch (const std::exception& error) {
        logLine("CallService") << "Toggle video failed:" << typeid(error).name() << error.what();
    }
    if (videoToggleGeneration_ == generation)
        videoToggleGeneration_.reset();
}

void CallService::setMinimized(bool minimized)
{
    if (disposed_ || minimized == state_.isMinimized)
        return;
    auto next = state_;
    next.isMinimized = minimized;
    setState(next);
}

void CallService::finish()
{
    if (state_.state == CallState::outgoing)
        cancelCall();
    else
        endCall();
}

void CallService::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ringback_.reset();
    routeWrites_.invalidate();
    incoming_->stopListening();
    ringTimer_.stop();
    cancelRtcRecoveryWork();
    onIncomingCall = nullptr;
    onCallAccepted = nullptr;
    onCallFailed = nullptr;
    surroundings_.setCallOwnsAudio(false);
    session_.abandon();
}

// ---- The flows' faces -------------------------------------------------------------------------------

Task<bool> CallService::startCall(QString peerAvatar, QString peerName, QString peerId, CallType callType)
{
    return outgoing_->start(std::move(peerAvatar), std::move(peerName), std::move(peerId), callType);
}

Task<> CallService::cancelCall(QString reason)
{
    return outgoing_->cancel(std::move(reason));
}

Task<bool> CallService::restoreAcceptedCallFromBackground()
{
    return outgoing_->restoreAcceptedCallFromBackground();
}

Task<bool> CallService::acceptCall()
{
    return incoming_->accept();
}

Task<> CallService::rejectCall(QString reason)
{
    return incoming_->reject(std::move(reason));
}

Task<> CallService::handleRemoteCallSignal(QJsonObject frame)
{
    return incoming_->handleSignal(std::move(frame));
}

void CallService::retryMedia()
{
    upkeep_->retryMedia();
}

} // namespace jorvex
