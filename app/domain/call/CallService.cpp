#include "domain/call/CallService.h"

#include "core/async/Await.h"
#include "core/network/ApiClient.h"
#include "core/network/ApiConfig.h"
#include "core/network/ServerMessages.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/desktop/DesktopNotificationService.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/services/sound/tones/AlertTones.h"
#include "core/services/sound/tones/LoopingTone.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "core/services/sound/voice/VoiceMessagePlaybackController.h"
#include "core/utils/Log.h"
#include "core/utils/Preferences.h"
#include "domain/call/CallRules.h"
#include "domain/people/BlockList.h"

#include <QJsonDocument>
#include <QPointer>

namespace jorvex {
namespace {

constexpr Duration ringLimit = 30s;
constexpr Duration acceptToJoinLimit = 20s;
constexpr Duration heartbeatPeriod = 15s;
constexpr Duration graceLimit = 30s;

QString idText(qint64 id)
{
    return QString::number(id);
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// A reply's value in its text form: a number as its decimal digits; empty when absent.
QString textOf(const Json& value)
{
    return value.isNull() ? QString() : value.text().trimmed();
}

/// Ends a setup or an answer that has nothing more to say than what the state already shows.
struct SetupStopped {
    const char* why;
};

/// "user_sig", or only when that is absent "token".
QString credentialOf(const Json& data)
{
    return textOf(data.has("user_sig") ? data["user_sig"] : data["token"]);
}

} // namespace

/// What the back end grants a party for entering the call's room: when a call is placed or answered, and
/// again when its credential is renewed.
struct CallService::RoomGrant {
    QString credential;
    QString rtcUserId;
    /// Empty while the back end has not named the peer's media user.
    QString remoteRtcUserId;
    QString privateMapKey;
    QJsonValue expiresAt;

    explicit RoomGrant(const Json& data)
        : credential(credentialOf(data)),
          rtcUserId(textOf(data["rtc_user_id"])),
          remoteRtcUserId(textOf(data["remote_rtc_user_id"])),
          privateMapKey(textOf(data["private_map_key"])),
          expiresAt(data["expires_at"].value())
    {
    }

    /// No room is entered without a credential and an own media user.
    bool admits() const { return !credential.isEmpty() && !rtcUserId.isEmpty(); }
};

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
    : api_(api), socket_(socket), preferences_(preferences), surroundings_(std::move(surroundings))
{
    setupWebSocketListeners();
    restoreAcceptedCallAfterLifecycleWake();
    // A callee may have accepted while the application was away.
    connect(&appLifecycleProvider(), &AppLifecycle::resumed, this,
            [this] { restoreAcceptedCallAfterLifecycleWake(); });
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

qint64 CallService::connectTimeMs() const
{
    return state_.callInfo && state_.callInfo->connectTime ? state_.callInfo->connectTime->toMSecsSinceEpoch()
                                                           : 0;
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
    sdkAppId_ = textOf(reply.data["sdk_app_id"]);
    mediaServer_ = QUrl(textOf(reply.data["media_server"]));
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
    if (engine_)
        return readyTask();
    if (engineStart_)
        return *engineStart_;
    // A start that ends at once lets go of the field before this returns, so the caller gets its own handle.
    auto start = doInitEngine();
    engineStart_ = start;
    // A task that its owner leaves unfinished still wakes its waiters, from the event loop and after the
    // owner has gone.
    start.whenDone([this, alive = QPointer(this)] {
        if (alive && engineStart_ && engineStart_->isDone())
            engineStart_.reset();
    });
    return start;
}

Task<> CallService::doInitEngine()
{
    if (engine_)
        co_return;
    if (sdkAppId_.isEmpty())
        throw RtcError("App ID not configured");
    auto engine = createRtcEngine();
    std::exception_ptr failure;
    try {
        engine->initialize({.appId = sdkAppId_, .mediaServer = mediaServer_});
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await engine->release();
        std::rethrow_exception(failure);
    }
    if (disposed_ || engine_) {
        co_await engine->release();
        co_return;
    }
    engine_ = std::move(engine);
    engineHandler_ = makeEngineHandler();
    engine_->registerEventHandler(engineHandler_);
    engine_->enableAudio();
    emit changed();
}

Task<> CallService::releaseRtcEngineAfterFailedSetup()
{
    if (engineStart_) {
        // Awaited through a handle of its own, since the field lets go of the start once it ends.
        const auto start = *engineStart_;
        try {
            co_await start;
        } catch (const std::exception&) {
        }
    }
    if (engine_)
        co_await leaveChannel();
}

Task<> CallService::leaveChannel()
{
    if (leaveInFlight_)
        return *leaveInFlight_;
    // A leave that ends at once lets go of the field before this returns, so the caller gets its own handle.
    auto leaving = doLeaveChannel();
    leaveInFlight_ = leaving;
    leaving.whenDone([this, alive = QPointer(this)] {
        if (alive)
            leaveInFlight_.reset();
    });
    return leaving;
}

Task<> CallService::doLeaveChannel()
{
    connectTimer_.stop();
    cancelRtcRecoveryWork();
    auto engine = std::move(engine_);
    auto handler = std::move(engineHandler_);
    engine_.reset();
    engineHandler_.reset();
    if (engine)
        emit changed();
    co_await releaseEngine(std::move(engine), std::move(handler));
}

Task<> CallService::leaveWhenEndShown()
{
    // Stopping the pipelines holds this thread for as long as they take, which grows with the machine's
    // load. The request that tells the other side leaves before that, and the ended call shows.
    co_await nextTurn();
    co_await leaveChannel();
}

Task<> CallService::releaseEngine(std::unique_ptr<RtcEngine> engine, RtcEventHandlerPtr handler)
{
    if (engine && handler)
        engine->unregisterEventHandler(handler);
    std::optional<Task<>> leaving;
    if (engine)
        leaving = engine->leaveChannel();
    co_await routeWrites_.invalidateAndDrain();
    if (!engine)
        co_return;
    try {
        co_await *leaving;
    } catch (const std::exception& error) {
        logLine("CallService") << "Leave RTC room error:" << error.what();
    }
    try {
        engine->stopPreview();
    } catch (const std::exception& error) {
        logLine("CallService") << "Stop RTC preview error:" << error.what();
    }
    try {
        co_await engine->release();
    } catch (const std::exception& error) {
        logLine("CallService") << "Release RTC engine error:" << error.what();
    }
}

void CallService::cancelRtcRecoveryWork()
{
    ++rtcGeneration_;
    remoteGraceTimer_.stop();
    remoteGraceUserId_.clear();
    rtcGraceTimer_.stop();
    credentialRetryTimer_.stop();
    credentialRefreshTimer_.stop();
    stopRtcHeartbeat();
    renewal_.reset();
    renewalGeneration_.reset();
    retryCount_ = 0;
    credentialsLost_ = false;
    joinedRoom_ = false;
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
    if (engine_ && !leaveInFlight_)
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

Task<> CallService::initEngineInto(std::shared_ptr<std::exception_ptr> failure)
{
    try {
        co_await initEngine();
    } catch (const std::exception&) {
        *failure = std::current_exception();
    }
}

// ---- Ending ---------------------------------------------------------------------------------------

Task<> CallService::endCall(QString reason, bool notifyServer)
{
    const auto callId = state_.callId();
    if (disposed_ || !state_.isActive() || (endingCall_ && endingCall_ == callId))
        co_return;
    endingCall_ = callId;
    ringTimer_.stop();
    if (callId && !signalGuard_.isTerminal(idText(*callId)))
        recordTerminalCall(*callId);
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
    if (engine_)
        engine_->muteLocalAudioStream(muted);
    auto next = state_;
    next.isMuted = muted;
    setState(next);
}

Task<> CallService::toggleVideo()
{
    if (disposed_ || !state_.callInfo || !state_.callInfo->isVideo() || !engine_)
        co_return;
    const auto generation = rtcGeneration_;
    if (videoToggleGeneration_ == generation)
        co_return;
    videoToggleGeneration_ = generation;
    const bool target = !state_.isVideoEnabled;
    auto* engine = engine_.get();
    try {
        co_await engine->setCallCameraEnabled(target);
        if (!disposed_ && rtcGeneration_ == generation && engine_.get() == engine && !endingCall_) {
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
    for (const auto& id : std::as_const(socketHandlerIds_))
        socket_.unregisterHandler(id);
    socketHandlerIds_.clear();
    ringTimer_.stop();
    connectTimer_.stop();
    cancelRtcRecoveryWork();
    onIncomingCall = nullptr;
    onCallAccepted = nullptr;
    onCallFailed = nullptr;
    surroundings_.setCallOwnsAudio(false);
    if (engine_ && engineHandler_)
        engine_->unregisterEventHandler(engineHandler_);
    // The engine's own teardown bounds its waits; whatever it still runs is cut off with it.
    if (engine_)
        engine_->leaveChannel();
}

// ---- Placing a call -------------------------------------------------------------------------------

void CallService::placeCall(const QString& peerId, const QString& peerName, const QString& peerAvatar,
                            bool video)
{
    startCall(peerAvatar, peerName, peerId, video ? CallType::video : CallType::voice);
}

Task<bool> CallService::startCall(QString peerAvatar, QString peerName, QString peerId, CallType callType)
{
    if (starting_) {
        logLine("CallService") << "Ignore duplicate outgoing-call start";
        co_return false;
    }
    starting_ = true;
    bool started = false;
    try {
        started = co_await doStartCall(peerAvatar, peerName, peerId, callType);
    } catch (...) {
        starting_ = false;
        throw;
    }
    starting_ = false;
    co_return started;
}

Task<bool> CallService::doStartCall(QString peerAvatar, QString peerName, QString peerId, CallType callType)
{
    if (disposed_)
        co_return false;
    co_await loadConfig();
    if (disposed_)
        co_return false;
    if (!isEnabled()) {
        setError(genericCallFailureText());
        co_return false;
    }
    // The media libraries get ready while the checks and the call's creation travel.
    RtcEngine::prepareMedia();
    if (co_await isBlockedByCurrentUser(peerId)) {
        setError(blockedPeerCallText());
        co_return false;
    }
    if (disposed_)
        co_return false;
    if (state_.isActive()) {
        setError(genericCallFailureText());
        co_return false;
    }

    std::optional<int> generation;
    std::optional<qint64> createdCallId;
    QString failureReason = "rtc_join_failed_client";
    bool started = false;
    const auto stillOwned = [&] {
        return !disposed_ && rtcGeneration_ == generation && createdCallId &&
               state_.ownsOutgoingSetup(*createdCallId);
    };
    try {
        surroundings_.stopVoiceMessage();
        if (disposed_ || state_.isActive())
            throw SetupStopped("a call became active meanwhile");
        prepareAudioRouteForNewCall(callType);
        generation = rtcGeneration_;
        // The desktop grants the microphone and the camera at once.
        co_await initEngine();
        if (disposed_ || rtcGeneration_ != generation)
            throw SetupStopped("the setup was overtaken");

        if (!socket_.isConnected())
            recoverSocket();
        const auto reply = co_await api_.post(
            "call/create", QJsonObject{{"target_user_id", peerId}, {"call_type", callTypeName(callType)}});
        if (!reply.isSuccess() || !reply.hasData()) {
            if (!disposed_ && rtcGeneration_ == generation)
                setError(localizeServerMessage(reply.message, {.en = "Call failed. Please try again."}));
            throw SetupStopped("the back end refused the call");
        }
        const auto& data = reply.data;
        if (data.has("channel_name") && !data["channel_name"].isNull() && !data["channel_name"].isString())
            throw JsonError("channel_name is not a text");
        const auto channelName = data["channel_name"].string();
        const RoomGrant grant(data);
        const auto callId = data["call_id"].isNull() ? 0 : data["call_id"].integer();
        if (callId > 0)
            createdCallId = callId;
        if (disposed_ || rtcGeneration_ != generation)
            throw SetupStopped("the setup was overtaken");
        if (callId <= 0 || channelName.isEmpty() || !grant.admits()) {
            logLine("CallService") << "Invalid call data: channelName or token is empty";
            setError(genericCallFailureText());
            throw SetupStopped("invalid call data");
        }

        ring(CallInfo{.callId = callId,
                      .channelName = channelName,
                      .peerId = peerId,
                      .peerName = peerName,
                      .peerAvatar = peerAvatar,
                      .callType = callType,
                      .isOutgoing = true,
                      .startTime = Clock::now(),
                      .remoteRtcUserId = grant.remoteRtcUserId});
        scheduleRtcCredentialRefresh(grant.expiresAt);

        if (!stillOwned())
            throw SetupStopped("the call was withdrawn");
        co_await joinRoom(channelName, callType, grant);
        if (!stillOwned())
            throw SetupStopped("the call was withdrawn");
        startRtcHeartbeat(callId, *generation);
        if (!stillOwned())
            throw SetupStopped("the call was withdrawn");
        started = true;
    } catch (const SetupStopped&) {
        // An ordinary stop: the reason, if any, is already in the state.
    } catch (const std::exception& error) {
        logLine("CallService") << "Start call error:" << error.what();
        failureReason = rtcAcceptedSetupFailureReason(std::current_exception());
        if (!disposed_ && rtcGeneration_ == generation) {
            auto next = state_;
            next.state = CallState::idle;
            next.errorMessage = classifyCallError(std::current_exception(), "call");
            setState(next);
        }
    }
    if (started)
        co_return true;
    if (createdCallId)
        co_await compensateFailedSetup(*createdCallId, failureReason, false);
    if (!disposed_ && generation && rtcGeneration_ == generation)
        co_await releaseRtcEngineAfterFailedSetup();
    co_return false;
}

Task<> CallService::compensateFailedSetup(qint64 callId, QString reason, bool accepted)
{
    const auto reply = co_await api_.post("call/end", QJsonObject{{"call_id", callId}, {"reason", reason}});
    if (reply.isSuccess())
        recordTerminalCall(callId);
    else if (reply.code == clientFailureCode)
        logLine("CallService") << (accepted ? "Failed to end accepted call after RTC setup error:"
                                            : "Failed to cancel server call after RTC setup error:")
                               << reply.message;
}

Task<> CallService::joinRoom(QString channelName, CallType callType, RoomGrant grant)
{
    const bool video = callType == CallType::video;
    if (video)
        engine_->enableVideo();
    co_await engine_->joinChannel(channelName,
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

Task<> CallService::cancelCall(QString reason)
{
    const auto callId = state_.callId();
    if (disposed_ || !callId || state_.state != CallState::outgoing || cancellingCall_ == callId)
        co_return;
    cancellingCall_ = callId;
    ringTimer_.stop();
    const auto withdrawal = api_.remove((ApiPath("call") / *callId).with("reason", reason));
    auto ended = state_;
    ended.state = CallState::ended;
    setState(ended);
    co_await leaveWhenEndShown();
    const auto reply = co_await withDeadline(cancelReplyLimit, withdrawal);
    if (reply && reply->isSuccess())
        recordTerminalCall(*callId);
    else
        logLine("CallService") << "Cancel call signaling error:" << (reply ? reply->message : "timed out");
    if (!disposed_ && state_.callId() == callId)
        resetState();
}

// ---- Keeping the call alive -----------------------------------------------------------------------

void CallService::retryMedia()
{
    if (disposed_ || !state_.unreceivedFeed || !engine_)
        return;
    engine_->retryParticipant(*state_.unreceivedFeed);
    auto next = state_;
    next.unreceivedFeed.reset();
    next.errorMessage.reset();
    setState(next);
}

bool CallService::isRemoteParty(const QString& rtcUserId) const
{
    // The grant names the other party; until one does, whoever arrives first is it. Anyone else who
    // publishes in the room (a shared screen, say) comes and goes without touching the call.
    if (!state_.callInfo)
        return false;
    const auto& named = state_.callInfo->remoteRtcUserId;
    return named.isEmpty() || named == rtcUserId;
}

RtcEventHandlerPtr CallService::makeEngineHandler()
{
    auto handler = std::make_shared<RtcEngineEventHandler>();
    QPointer self(this);
    handler->onJoinChannelSuccess = [self](const RtcConnection&, int) {
        if (!self)
            return;
        self->joinedRoom_ = true;
        // A desktop plays the call on its speakers, whatever the call's kind, until the engine says
        // otherwise.
        if (!self->disposed_ && !self->state_.audioRoute && self->state_.isActive()) {
            auto next = self->state_;
            next.audioRoute = AudioRouteType::speakerPhone;
            next.isSpeakerOn = true;
            self->setState(next);
        }
    };
    handler->onUserJoined = [self](const RtcConnection&, const QString& uid, int) {
        if (!self || self->disposed_)
            return;
        if (!self->isRemoteParty(uid)) {
            logLine("TRTC") << "Another publisher in the call's room:" << uid;
            return;
        }
        self->remoteGraceTimer_.stop();
        self->remoteGraceUserId_.clear();
        self->ringTimer_.stop();
        self->connectTimer_.stop();
        auto next = self->state_;
        if (!next.callInfo)
            return;
        if (next.state == CallState::outgoing || next.state == CallState::connecting) {
            next.state = CallState::connected;
            next.isRemoteVideoEnabled = true;
            next.callInfo->remoteRtcUserId = uid;
            next.callInfo->connectTime = Clock::now();
            self->setState(next);
        }
    };
    handler->onUserOffline = [self](const RtcConnection&, const QString& uid, UserOfflineReasonType) {
        if (!self || self->disposed_ || self->state_.state != CallState::connected)
            return;
        if (!self->isRemoteParty(uid)) {
            logLine("TRTC") << "Ignore offline event of another user:" << uid
                            << self->state_.callInfo->remoteRtcUserId;
            return;
        }
        self->startRemoteOfflineGrace(uid);
    };
    handler->onRemoteVideoStateChanged = [self](const RtcConnection&, const QString& uid,
                                                RemoteVideoState state, int, int) {
        if (!self || self->disposed_ ||
            (self->state_.state != CallState::connected && self->state_.state != CallState::connecting) ||
            !self->isRemoteParty(uid))
            return;
        auto next = self->state_;
        next.isRemoteVideoEnabled = state != RemoteVideoState::remoteVideoStateStopped;
        self->setState(next);
    };
    handler->onForcedExit = [self](const RtcConnection&, int reason) {
        if (!self || self->disposed_)
            return;
        logLine("TRTC") << "Room terminated by server: reason=" << reason;
        if (self->state_.isActive())
            self->endCall("rtc_forced_exit", false);
    };
    handler->onError = [self](int code, const QString& message) {
        if (!self || self->disposed_)
            return;
        logLine("TRTC") << "Error:" << code << message;
        if (self->state_.state == CallState::idle)
            return;
        if (code == roomErrors::subscriptionFailed)
            return; // told through onSubscriptionFailed, for the remote party only
        auto next = self->state_;
        next.errorMessage = engineErrorText(code);
        if (isConnectionError(code))
            next.connectionStatus = CallConnectionStatus::failed;
        self->setState(next);
    };
    handler->onSubscriptionFailed = [self](const RtcConnection&, const QString& uid, qint64 feed) {
        if (!self || self->disposed_ || !self->state_.isActive() || !self->isRemoteParty(uid))
            return;
        auto next = self->state_;
        next.errorMessage = engineErrorText(roomErrors::subscriptionFailed);
        next.unreceivedFeed = feed;
        self->setState(next);
    };
    handler->onConnectionStateChanged = [self](const RtcConnection&, ConnectionStateType state,
                                               ConnectionChangedReasonType reason) {
        if (self && !self->disposed_)
            self->onConnectionStateChanged(state, reason);
    };
    handler->onTokenPrivilegeWillExpire = [self](const RtcConnection&, const QString&) {
        if (self && !self->disposed_ && self->state_.isActive()) {
            logLine("TRTC") << "RTC credentials will expire, refreshing";
            self->renewRtcToken();
        }
    };
    handler->onRequestToken = [self](const RtcConnection&) {
        if (self && !self->disposed_ && self->state_.isActive()) {
            logLine("TRTC") << "RTC credentials requested, refreshing";
            self->renewRtcToken();
        }
    };
    handler->onAudioRoutingChanged = [self](AudioRouteType route) {
        if (!self || self->disposed_)
            return;
        auto next = self->state_;
        next.audioRoute = route;
        next.isSpeakerOn = route == AudioRouteType::speakerPhone;
        self->setState(next);
    };
    return handler;
}

void CallService::onConnectionStateChanged(ConnectionStateType state, ConnectionChangedReasonType reason)
{
    logLine("TRTC") << "Connection state:" << int(state) << int(reason);
    auto next = state_;
    next.connectionStatus = connectionStatusFor(state, reason);
    if (state == ConnectionStateType::connectionStateConnected)
        next.errorMessage.reset();
    setState(next);
    if (state == ConnectionStateType::connectionStateConnected)
        rtcGraceTimer_.stop();
    const bool lost = state == ConnectionStateType::connectionStateDisconnected ||
                      state == ConnectionStateType::connectionStateFailed;
    if (lost && joinedRoom_ &&
        (state_.state == CallState::connected || state_.state == CallState::connecting) &&
        !(endingCall_ && endingCall_ == state_.callId()) &&
        reason != ConnectionChangedReasonType::connectionChangedLeaveChannel) {
        logLine("TRTC") << "Connection unavailable during call, waiting for recovery";
        startRtcDisconnectGrace();
    }
}

void CallService::startRtcDisconnectGrace()
{
    if (!state_.callInfo || rtcGraceTimer_.isActive())
        return;
    const auto callId = state_.callId();
    rtcGraceTimer_.once(graceLimit, [this, callId] {
        if (disposed_ || !state_.isActive() || state_.callId() != callId ||
            (endingCall_ && endingCall_ == callId))
            return;
        logLine("TRTC") << "RTC connection did not recover within grace period";
        endCall("network_error");
    });
}

void CallService::startRemoteOfflineGrace(const QString& rtcUserId)
{
    if (!state_.callInfo)
        return;
    if (remoteGraceTimer_.isActive() && remoteGraceUserId_ == rtcUserId)
        return;
    remoteGraceUserId_ = rtcUserId;
    const auto callId = state_.callId();
    remoteGraceTimer_.once(graceLimit, [this, callId] {
        remoteGraceUserId_.clear();
        if (disposed_ || state_.state != CallState::connected || state_.callId() != callId)
            return;
        logLine("TRTC") << "Remote user did not recover within grace period";
        endCall("remote_network_timeout");
    });
}

void CallService::startConnectionTimeout()
{
    connectTimer_.once(acceptToJoinLimit, [this] {
        if (disposed_ || (state_.state != CallState::connecting && state_.state != CallState::outgoing))
            return;
        logLine("CallService") << "Connection timeout, ending call";
        setError(genericCallFailureText());
        endCall("connection_timeout");
    });
}

void CallService::startRtcHeartbeat(qint64 callId, int generation)
{
    stopRtcHeartbeat();
    sendRtcHeartbeat(callId, generation);
    heartbeatTimer_.every(heartbeatPeriod,
                          [this, callId, generation] { sendRtcHeartbeat(callId, generation); });
}

void CallService::stopRtcHeartbeat()
{
    heartbeatTimer_.stop();
    heartbeatFailures_ = 0;
}

Task<> CallService::sendRtcHeartbeat(qint64 callId, int generation)
{
    if (heartbeatInFlight_ || disposed_ || generation != rtcGeneration_ || state_.callId() != callId ||
        !state_.isActive())
        co_return;
    heartbeatInFlight_ = true;
    const auto reply = co_await api_.post("call/heartbeat", QJsonObject{{"call_id", callId}});
    heartbeatInFlight_ = false;
    if (disposed_ || generation != rtcGeneration_ || state_.callId() != callId)
        co_return;
    if (reply.isSuccess()) {
        heartbeatFailures_ = 0;
        co_return;
    }
    ++heartbeatFailures_;
    if (reply.code == clientFailureCode)
        logLine("TRTC") << "Call heartbeat failed:" << reply.message;
    if (heartbeatRefusalEndsCall(reply.code, heartbeatFailures_)) {
        // A request that never reached the back end loses the lease; a refusal is a conflict.
        const bool unreachable = reply.code == clientFailureCode;
        stopRtcHeartbeat();
        co_await endCall(unreachable ? "rtc_session_lease_lost" : "rtc_session_conflict", false);
    }
}

void CallService::scheduleRtcCredentialRefresh(const QJsonValue& expiresAt)
{
    credentialRefreshTimer_.stop();
    const auto expiry = rtcCredentialExpiry(expiresAt);
    if (!expiry.isValid() || disposed_ || !state_.isActive())
        return;
    credentialRefreshTimer_.once(rtcCredentialRefreshDelay(expiry, Clock::now().toUTC()), [this] {
        if (!disposed_ && state_.isActive())
            renewRtcToken();
    });
}

void CallService::renewRtcToken()
{
    if (credentialsLost_ || credentialRetryTimer_.isActive())
        return;
    if (renewal_ && renewalGeneration_ == rtcGeneration_)
        return;
    const auto generation = rtcGeneration_;
    renewal_ = doRenewRtcToken(generation);
    renewalGeneration_ = generation;
    renewal_->whenDone([this, alive = QPointer(this), generation] {
        if (alive && renewalGeneration_ == generation && renewal_ && renewal_->isDone()) {
            renewal_.reset();
            renewalGeneration_.reset();
        }
    });
}

bool CallService::isRenewalContextCurrent(const RenewalContext& context) const
{
    return !disposed_ && state_.isActive() && engine_.get() == context.engine &&
           context.generation == rtcGeneration_ && state_.callInfo &&
           state_.callInfo->callId == context.callId && state_.callInfo->channelName == context.channelName;
}

Task<> CallService::doRenewRtcToken(int generation)
{
    if (disposed_ || !state_.callInfo || !engine_ || !state_.isActive() || generation != rtcGeneration_)
        co_return;
    const RenewalContext context{state_.callInfo->callId, state_.callInfo->channelName, engine_.get(),
                                 generation};
    const auto reply = co_await api_.get(
        ApiPath("call/token").with("call_id", context.callId).with("channel_name", context.channelName),
        {.fresh = true});
    const auto grant = reply.isSuccess() ? std::optional<RoomGrant>(std::in_place, reply.data) : std::nullopt;
    if (!grant || grant->credential.isEmpty()) {
        if (isRenewalContextCurrent(context))
            handleRenewalFailure(context, reply.message, reply.code);
        else
            logLine("TRTC") << "Discard failed credential response for a stale call";
        co_return;
    }
    if (!isRenewalContextCurrent(context)) {
        logLine("TRTC") << "Discard refreshed credentials for a stale call";
        co_return;
    }
    bool timedOut = false;
    try {
        co_await context.engine->renewCredentials(grant->privateMapKey, grant->credential);
    } catch (const RtcCredentialRenewalTimeoutException& error) {
        logLine("TRTC") << "RTC credential refresh failed:" << error.what();
        timedOut = true;
    } catch (const std::exception& error) {
        if (!isRenewalContextCurrent(context)) {
            logLine("TRTC") << "Discard credential error for a stale call:" << error.what();
            co_return;
        }
        logLine("TRTC") << "RTC credential refresh failed:" << error.what();
        handleRenewalFailure(context, QString::fromUtf8(error.what()), clientFailureCode);
        co_return;
    }
    if (!isRenewalContextCurrent(context))
        co_return;
    if (timedOut) {
        credentialsLost_ = true;
        co_await endCall("rtc_credentials_timeout", false);
        co_return;
    }
    credentialRetryTimer_.stop();
    retryCount_ = 0;
    credentialsLost_ = false;
    scheduleRtcCredentialRefresh(grant->expiresAt);
    logLine("TRTC") << "RTC credentials refreshed";
}

void CallService::handleRenewalFailure(const RenewalContext& context, const QString& error, qint64 code)
{
    const auto attempt = retryCount_ + 1;
    const auto plan = rtcTokenRenewalRetryPlan(code, attempt);
    if (!plan) {
        credentialsLost_ = true;
        logLine("TRTC") << "RTC credential refresh will not retry: code=" << code << "retry=" << attempt
                        << "error=" << error;
        if (isRenewalContextCurrent(context))
            endCall("rtc_credentials_lost", false);
        return;
    }
    retryCount_ = plan->attempt;
    logLine("TRTC") << "RTC credential refresh retry" << attempt << "scheduled in"
                    << std::chrono::duration_cast<std::chrono::seconds>(plan->delay).count()
                    << "s (code=" << code << ")";
    credentialRetryTimer_.once(plan->delay, [this, context] {
        if (isRenewalContextCurrent(context) && !credentialsLost_) {
            renewal_.reset();
            renewalGeneration_.reset();
            renewRtcToken();
        }
    });
}

// ---- Incoming calls and events ---------------------------------------------------------------------

void CallService::setupWebSocketListeners()
{
    for (const auto& id : std::as_const(socketHandlerIds_))
        socket_.unregisterHandler(id);
    socketHandlerIds_.clear();
    for (const auto* type : {"incoming_call", "call_accepted", "call_answered_elsewhere", "call_rejected",
                             "call_ended", "call_cancelled"}) {
        socketHandlerIds_ << socket_.registerHandler(type, this, [this, type](const Json& frame) {
            logLine("CallService") << "Call event:" << type;
            handleRemoteCallSignal(frame.object());
        });
    }
}

Task<> CallService::handleRemoteCallSignal(QJsonObject frame)
{
    if (disposed_)
        co_return;
    const auto event = decodeCallSignal(frame);
    const auto& type = event.type;
    if (type == "incoming_call") {
        co_await handleIncomingCall(event.data);
        co_return;
    }
    static const QStringList terminalTypes{"call_answered_elsewhere", "call_rejected", "call_ended",
                                           "call_cancelled"};
    if (terminalTypes.contains(type)) {
        if (!event.callId) {
            logLine("CallService") << "Ignore terminal signal without call_id:" << compact(event.data);
            co_return;
        }
        recordTerminalCall(*event.callId);
    }
    const auto currentId = state_.callId();
    if (!event.isAbout(currentId)) {
        logLine("CallService") << "Ignore stale/invalid" << type << ": remote=" << event.callId.value_or(0)
                               << "current=" << currentId.value_or(0);
        co_return;
    }
    const auto& reason = event.reason;
    const auto& info = *state_.callInfo;
    if (type == "call_accepted") {
        if (state_.state == CallState::outgoing && info.isOutgoing)
            handleCallAccepted();
    } else if (type == "call_rejected") {
        if (info.isOutgoing && state_.isActive())
            co_await endCall(reason.isEmpty() ? "decline" : reason, false);
    } else if (type == "call_ended") {
        if (state_.isActive())
            co_await endCall(reason.isEmpty() ? "hangup" : reason, false);
    } else if (type == "call_cancelled") {
        if (!info.isOutgoing && state_.isActive())
            handleCallCancelled();
    } else if (type == "call_answered_elsewhere") {
        if (!info.isOutgoing && state_.isActive())
            co_await endCall("answered_elsewhere", false);
    }
}

Task<> CallService::handleIncomingCall(QJsonObject data)
{
    const auto callId = parseCallId(data["call_id"]);
    if (!callId) {
        logLine("CallService") << "Incoming call is missing call_id:" << compact(data);
        co_return;
    }
    if (!keepIncomingPresentation(*callId)) {
        logLine("CallService") << "Suppress terminated incoming call:" << *callId;
        co_return;
    }
    if (!signalGuard_.beginIncoming(idText(*callId))) {
        logLine("CallService") << "Incoming call already in flight:" << *callId;
        co_return;
    }
    try {
        co_await handleIncomingCallGuarded(data, *callId);
    } catch (...) {
        signalGuard_.finishIncoming(idText(*callId));
        throw;
    }
    signalGuard_.finishIncoming(idText(*callId));
}

Task<> CallService::rejectAsBusy(qint64 callId)
{
    if (state_.callId() == callId) {
        logLine("CallService") << "Duplicate incoming call ignored:" << callId;
        co_return;
    }
    const auto reply =
        co_await api_.post("call/reject", QJsonObject{{"call_id", callId}, {"reason", "busy"}});
    if (reply.isSuccess())
        recordTerminalCall(callId);
    else if (reply.code == clientFailureCode)
        logLine("CallService") << "Busy rejection error: call=" << callId << "error=" << reply.message;
    else
        logLine("CallService") << "Busy rejection failed: call=" << callId << "message=" << reply.message;
}

Task<> CallService::handleIncomingCallGuarded(QJsonObject data, qint64 callId)
{
    // Busy: another call is running, being placed, ended or cancelled.
    const auto busy = [this] { return endingCall_ || cancellingCall_ || starting_ || state_.isActive(); };
    if (busy()) {
        co_await rejectAsBusy(callId);
        co_return;
    }
    const auto channelName = data["channel_name"].toVariant().toString().trimmed();
    const auto callerId = data["caller_id"].toVariant().toString().trimmed();
    if (channelName.isEmpty() || callerId.isEmpty() || !data.contains("caller_name") ||
        data["caller_name"].isNull()) {
        logLine("CallService") << "handleIncomingCall: invalid payload:" << compact(data);
        co_return;
    }
    const auto callerName = data["caller_name"].toVariant().toString();
    // The media libraries get ready while the call is checked and rings, so that an answer is heard sooner.
    RtcEngine::prepareMedia();
    const bool blocked = co_await isBlockedByCurrentUser(callerId);
    if (isTerminalCall(callId)) {
        logLine("CallService") << "Incoming call terminated during validation:" << callId;
        co_return;
    }
    if (blocked) {
        logLine("CallService") << "Incoming call auto rejected due to block:" << callerId;
        const auto reply =
            co_await api_.post("call/reject", QJsonObject{{"call_id", callId}, {"reason", "blocked"}});
        if (reply.isSuccess())
            recordTerminalCall(callId);
        else
            logLine("CallService") << "Blocked-call rejection failed: call=" << callId
                                   << "message=" << reply.message;
        co_return;
    }
    const auto avatar = data["caller_avatar"].toVariant().toString().trimmed();
    CallInfo info{.callId = callId,
                  .channelName = channelName,
                  .peerId = callerId,
                  .peerName = callerName,
                  .peerAvatar = avatar.isEmpty() ? QString() : ApiConfig::getMediaUrl(avatar),
                  .callType = data["call_type"].toString() == "video" ? CallType::video : CallType::voice,
                  .isOutgoing = false,
                  .startTime = Clock::now(),
                  .remoteRtcUserId = data["remote_rtc_user_id"].toVariant().toString().trimmed()};
    surroundings_.stopVoiceMessage();
    if (isTerminalCall(callId)) {
        logLine("CallService") << "Incoming call terminated before presentation:" << callId;
        co_return;
    }
    // The checks above awaited: a call may have been placed or taken meanwhile, and that one stays.
    if (busy()) {
        co_await rejectAsBusy(callId);
        co_return;
    }
    prepareAudioRouteForNewCall(info.callType);
    ring(info);
    if (keepIncomingPresentation(callId)) {
        logLine("CallService") << "Desktop: showing in-app IncomingCallPage";
        if (onIncomingCall)
            onIncomingCall(info);
    }
}

bool CallService::keepIncomingPresentation(qint64 callId)
{
    if (!isTerminalCall(callId))
        return true;
    logLine("CallService") << "Discard incoming presentation for terminal call:" << callId;
    clearIncomingStateForCall(callId);
    return false;
}

void CallService::clearIncomingStateForCall(qint64 callId)
{
    if (state_.state == CallState::incoming && state_.callId() == callId) {
        resetState();
    }
}

Task<> CallService::rejectCall(QString reason)
{
    if (disposed_ || rejecting_ || state_.state != CallState::incoming || !state_.callInfo)
        co_return;
    rejecting_ = true;
    const auto callId = state_.callInfo->callId;
    surroundings_.cancelCallToast();
    recordTerminalCall(callId);
    resetState();
    const auto reply =
        co_await api_.post("call/reject", QJsonObject{{"call_id", callId}, {"reason", reason}});
    if (reply.code == clientFailureCode)
        logLine("CallService") << "Reject call error:" << reply.message;
    else if (!reply.isSuccess())
        logLine("CallService") << "Decline not acknowledged";
}

void CallService::handleCallAccepted()
{
    if (state_.state != CallState::outgoing || !state_.callInfo || !state_.callInfo->isOutgoing)
        return;
    ringTimer_.stop();
    auto next = state_;
    next.state = CallState::connecting;
    setState(next);
    startConnectionTimeout();
}

Task<> CallService::handleCallCancelled()
{
    // The toast of the call that rang goes with it.
    surroundings_.cancelCallToast();
    resetState();
    co_await releaseRtcEngineAfterFailedSetup();
}

bool CallService::isTerminalCall(qint64 callId)
{
    const auto id = idText(callId);
    if (signalGuard_.isTerminal(id))
        return true;
    if (hasCallTerminalTombstone(preferences_, id, Clock::now())) {
        signalGuard_.markTerminal(id);
        return true;
    }
    return false;
}

void CallService::recordTerminalCall(qint64 callId)
{
    const auto id = idText(callId);
    signalGuard_.markTerminal(id);
    recordCallTerminalTombstone(preferences_, id, Clock::now());
}

Task<bool> CallService::restoreAcceptedCallFromBackground()
{
    if (disposed_ || restoringAcceptedCall_ || !state_.callInfo)
        co_return false;
    restoringAcceptedCall_ = true;
    const auto callId = state_.callInfo->callId;
    const bool accepted = consumeCallAcceptedProgress(preferences_, idText(callId), Clock::now());
    bool restored = false;
    if (accepted && !disposed_ && state_.state == CallState::outgoing && state_.callInfo->isOutgoing &&
        state_.callId() == callId) {
        co_await handleRemoteCallSignal({{"type", "call_accepted"}, {"call_id", callId}});
        restored = state_.callId() == callId &&
                   (state_.state == CallState::connecting || state_.state == CallState::connected);
    }
    restoringAcceptedCall_ = false;
    co_return restored;
}

Task<> CallService::restoreAcceptedCallAfterLifecycleWake()
{
    for (const auto wait : {0ms, 250ms, 1000ms}) {
        co_await delay(wait);
        if (disposed_ || state_.state != CallState::outgoing || !state_.callInfo ||
            !state_.callInfo->isOutgoing)
            co_return;
        if (co_await restoreAcceptedCallFromBackground())
            co_return;
    }
}

// ---- Answering ------------------------------------------------------------------------------------

bool CallService::isAnswerCurrent(qint64 callId, int generation) const
{
    return !disposed_ && rtcGeneration_ == generation && state_.callId() == callId &&
           (state_.state == CallState::connecting || state_.state == CallState::connected);
}

Task<bool> CallService::acceptCall()
{
    logLine("CallService") << "acceptCall called, state=" << stateName()
                           << ", callInfo=" << state_.callInfo.has_value();
    if (accepting_) {
        logLine("CallService") << "acceptCall already in progress";
        co_return false;
    }
    if (state_.state != CallState::incoming || !state_.callInfo) {
        logLine("CallService") << "acceptCall failed: invalid state or no callInfo";
        setError(genericCallFailureText());
        co_return false;
    }
    accepting_ = true;
    ringTimer_.stop();
    const auto info = *state_.callInfo;
    const auto generation = rtcGeneration_;
    auto next = state_;
    next.state = CallState::connecting;
    next.connectionStatus = CallConnectionStatus::connecting;
    next.errorMessage.reset();
    setState(next);
    const bool accepted = co_await doAcceptCall(info.callId, info.callType, info.channelName, generation);
    if (accepted && onCallAccepted)
        onCallAccepted();
    co_return accepted;
}

Task<bool> CallService::doAcceptCall(qint64 callId, CallType callType, QString channelName, int generation)
{
    bool acceptedOnServer = false;
    QString failureReason = "rtc_join_failed_client";
    const auto fail = [&](const QString& message) {
        auto next = state_;
        next.state = CallState::idle;
        next.errorMessage = message;
        setState(next);
    };
    bool joined = false;
    try {
        co_await loadConfigIfNeeded();
        if (!isAnswerCurrent(callId, generation))
            throw SetupStopped("the call went away");
        if (!isEnabled()) {
            fail(mediaServiceUnavailableText());
            throw SetupStopped("calls are off");
        }
        const auto engineFailure = std::make_shared<std::exception_ptr>();
        const auto engineSetup = initEngineInto(engineFailure);
        const auto reply = co_await api_.post("call/accept", QJsonObject{{"call_id", callId}});
        acceptedOnServer = reply.isSuccess();
        co_await engineSetup;
        if (*engineFailure)
            std::rethrow_exception(*engineFailure);
        if (!isAnswerCurrent(callId, generation))
            throw SetupStopped("the call went away");
        if (!reply.isSuccess() || !reply.hasData()) {
            logLine("CallService") << "Accept API failed:" << reply.message;
            fail(genericCallFailureText());
            throw SetupStopped("the back end refused the answer");
        }
        const RoomGrant grant(reply.data);
        if (!grant.admits()) {
            logLine("CallService") << "Accept call: token is empty";
            fail(genericCallFailureText());
            throw SetupStopped("no credential");
        }
        startConnectionTimeout();
        if (!grant.remoteRtcUserId.isEmpty()) {
            auto next = state_;
            next.callInfo->remoteRtcUserId = grant.remoteRtcUserId;
            setState(next);
        }
        scheduleRtcCredentialRefresh(grant.expiresAt);
        if (!isAnswerCurrent(callId, generation))
            throw SetupStopped("the call went away");
        co_await joinRoom(channelName, callType, grant);
        if (!isAnswerCurrent(callId, generation))
            throw SetupStopped("the call went away");
        startRtcHeartbeat(callId, generation);
        logLine("CallService") << "Joined channel successfully";
        joined = isAnswerCurrent(callId, generation);
    } catch (const SetupStopped&) {
    } catch (const std::exception& error) {
        logLine("CallService") << "Accept call error:" << error.what();
        failureReason = rtcAcceptedSetupFailureReason(std::current_exception());
        if (isAnswerCurrent(callId, generation))
            fail(classifyCallError(std::current_exception(), "answer"));
    }
    if (rtcGeneration_ == generation)
        accepting_ = false;
    if (joined)
        co_return true;
    if (acceptedOnServer)
        co_await compensateFailedSetup(callId, failureReason, true);
    if (!disposed_ && rtcGeneration_ == generation)
        co_await releaseRtcEngineAfterFailedSetup();
    co_return false;
}

} // namespace jorvex
