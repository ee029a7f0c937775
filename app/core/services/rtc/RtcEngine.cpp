/*
 * Runs one client's stay in a room, from claiming the process-wide slot to giving it back.
 * Joining, leaving, renewing, releasing and the call's camera switch are queued in operations_,
 * and a step that needs the back end's answer waits, for a limited time, on a completer that
 * onEnterRoom() or onExitRoom() completes. Ending does not wait its turn: beginTermination() runs
 * at once and fails a pending entry, so that the queue can move on to the teardown. terminating_
 * is never set back, so an engine that has left cannot join again.
 */
#include "core/services/rtc/RtcEngine.h"

#include "core/async/Await.h"

namespace jorvex {
namespace {

constexpr Duration entryLimit = 20s;
constexpr Duration exitLimit = 5s;
constexpr Duration renewalLimit = 15s;

std::exception_ptr failure(const char* text)
{
    return std::make_exception_ptr(RtcError(text));
}

/// Takes a completer out of its field, so that a late or second callback finds nothing to complete.
std::optional<Completer<>> take(std::optional<Completer<>>& field)
{
    return std::exchange(field, std::nullopt);
}

} // namespace

RtcEngineOwnership& RtcEngine::ownership()
{
    static RtcEngineOwnership slot;
    return slot;
}

void RtcEngine::setBackendFactory(BackendFactory factory, std::function<void()> prepare)
{
    rtcBackendFactory() = std::move(factory);
    rtcMediaPreparer() = std::move(prepare);
}

void RtcEngine::prepareMedia()
{
    // Empty when setBackendFactory() was called without a second argument; then there is nothing
    // to prepare.
    if (rtcMediaPreparer())
        rtcMediaPreparer()();
}

std::unique_ptr<RtcEngine> createRtcEngine()
{
    return std::unique_ptr<RtcEngine>(new RtcEngine);
}

RtcEngine::~RtcEngine()
{
    terminating_ = true;
    // Handlers go before the back end, so nothing it reports while being destroyed reaches them.
    handlers_.clear();
    backend_.reset();
    ownership().free(this);
}

void RtcEngine::initialize(const RtcEngineContext& context)
{
    const auto appId = context.appId.trimmed();
    if (appId.isEmpty())
        throw RtcError("RTC App ID is invalid");
    const auto number = rtcAppIdNumber(appId);
    // A refused claim marks the engine as released, so it stays unusable even once the slot is
    // free. An empty App ID throws before this point and leaves the engine as it was.
    if (!ownership().claim(this)) {
        released_ = true;
        throw RtcError("another RTC session is already active");
    }
    initialized_ = true;
    sdkAppId_ = number;

    // The media server's address alone decides whether there is a back end; the App ID's number is
    // only stored and picks the error text below.
    if (context.mediaServer.isValid() && !context.mediaServer.isEmpty()) {
        backend_ = rtcBackendFactory()(context.mediaServer);
        if (backend_) {
            listen();
            return;
        }
    }
    // Neither outside SDK is part of this build, so an App ID that names one cannot start.
    ownership().free(this);
    initialized_ = false;
    released_ = true;
    throw RtcError(number > 0 ? "TRTC engine is unavailable" : "Agora RTC engine is unavailable");
}

Task<> RtcEngine::joinChannel(QString channelName, ChannelMediaOptions options, QString token)
{
    return serialize([this, channelName, options, token] { return joinStep(channelName, options, token); });
}

Task<> RtcEngine::joinStep(QString channelName, ChannelMediaOptions options, QString token)
{
    // Checked when the step runs, not when joinChannel() is called, because the engine may have
    // begun to end while the step was queued.
    if (released_ || terminating_ || !initialized_ || ownership().owner() != this || !backend_)
        throw RtcError("RTC engine is released");
    if (options.rtcUserId.trimmed().isEmpty())
        throw RtcError("TRTC user ID is missing");
    channelId_ = channelName.trimmed();
    userId_ = options.rtcUserId;
    credential_ = token;
    privateMapKey_ = options.privateMapKey;
    // The limit counts the own client: 8 lets the back end follow 7 others, and 0 or less becomes
    // 1, which follows nobody.
    maxParticipants_ = std::max(1, options.maxParticipants);
    videoOnDemand_ = !options.autoSubscribeVideo;
    local_.publishFromStart(options.publishMicrophoneTrack, options.publishCameraTrack);
    if (terminating_ || released_)
        throw RtcError("RTC room entry was terminated");
    co_await enterRoom();
}

Task<> RtcEngine::enterRoom()
{
    if (!backend_)
        throw RtcError("TRTC engine is unavailable");
    joined_ = false;
    joining_ = true;
    awaitingEnterResult_ = true;
    lastEnterErrorCode_.reset();
    lastEnterErrorMessage_.clear();
    const Completer<> completer;
    // The field is filled before the back end is called, since the answer may come during that
    // call. onEnterRoom() then empties the field, while the local copy still gives access to the
    // finished task.
    joinCompleter_ = completer;
    notifyState(ConnectionStateType::connectionStateConnecting,
                ConnectionChangedReasonType::connectionChangedConnecting);
    backend_->enterRoom({.roomId = channelId_,
                         .userId = userId_,
                         .token = credential_,
                         .privateMapKey = privateMapKey_,
                         .video = local_.isVideoEnabled(),
                         .capacity = maxParticipants_ - 1,
                         .videoOnDemand = videoOnDemand_});

    const auto entry = completer.task();
    if (!co_await withDeadline(entryLimit, entry)) {
        // Nothing completed this entry's completer, so the field still holds it unless it was taken.
        joinCompleter_.reset();
        // With this cleared, a success that arrives after the limit counts as unawaited, and
        // onEnterRoom() leaves the room again.
        awaitingEnterResult_ = false;
        joining_ = false;
        if (backend_)
            backend_->exitRoom();
        throw RtcError("TRTC enterRoom timed out");
    }
    // Throws here if the entry was refused, cancelled or terminated within the limit.
    entry.result();
}

void RtcEngine::onEnterRoom(qint64 result)
{
    const bool wasAwaited = std::exchange(awaitingEnterResult_, false);
    const auto completer = take(joinCompleter_);
    // Nobody wants this entry any more: it timed out, or the engine is ending. A positive result
    // means that the room was entered all the same, so it is left again, and handlers hear nothing
    // of it.
    if (!wasAwaited || terminating_ || released_) {
        joining_ = joined_ = false;
        if (completer)
            completer->fail(failure("TRTC room entry was terminated"));
        if (result > 0 && backend_)
            backend_->exitRoom();
        return;
    }
    if (result < 1) {
        joining_ = joined_ = false;
        // With result -3 and a noted error 5 "denied", the text reads "TRTC enterRoom failed with
        // result -3: code=5 denied".
        auto text = QString("TRTC enterRoom failed with result %1").arg(result);
        if (lastEnterErrorCode_) {
            text += QString(": code=%1").arg(*lastEnterErrorCode_);
            if (const auto message = lastEnterErrorMessage_.trimmed(); !message.isEmpty())
                text += ' ' + message;
        }
        if (completer)
            completer->fail(std::make_exception_ptr(RtcError(text.toStdString())));
        notifyState(ConnectionStateType::connectionStateFailed,
                    ConnectionChangedReasonType::connectionChangedRejected);
        return;
    }
    joining_ = false;
    // The state is set before the completer and the handlers run, so that whoever reacts to either
    // already finds the engine joined.
    joined_ = true;
    local_.startInRoom();
    if (completer)
        completer->complete();
    notify(&RtcEngineEventHandler::onJoinChannelSuccess, connection(), int(result));
    notifyState(ConnectionStateType::connectionStateConnected,
                ConnectionChangedReasonType::connectionChangedJoinSuccess);
}

void RtcEngine::onExitRoom(int reason)
{
    joined_ = joining_ = awaitingEnterResult_ = false;
    // An exit can come while an entry is still pending; failing it here spares the joining caller
    // the wait for the limit.
    if (const auto completer = take(joinCompleter_))
        completer->fail(failure("TRTC room entry was cancelled"));
    if (const auto completer = take(exitCompleter_))
        completer->complete();
    // For these two reasons the engine ends itself without leaveChannel() being called. Handlers
    // get onForcedExit in place of onLeaveChannel and the disconnected state.
    if (reason == 1 || reason == 2) {
        beginTermination();
        notify(&RtcEngineEventHandler::onForcedExit, connection(), reason);
        return;
    }
    notify(&RtcEngineEventHandler::onLeaveChannel, connection(), RtcStats{});
    notifyState(ConnectionStateType::connectionStateDisconnected,
                ConnectionChangedReasonType::connectionChangedLeaveChannel);
}

Task<> RtcEngine::leaveChannel()
{
    // Outside the queue on purpose: a join that is still waiting holds the queue, and leaveStep()
    // could not start until that join had failed or timed out.
    beginTermination();
    return serialize([this] { return leaveStep(); });
}

Task<> RtcEngine::leaveStep()
{
    stopLocalMedia();
    co_await exitRoomAndWait();
}

Task<bool> RtcEngine::exitRoomAndWait()
{
    // joining_ counts too, because beginTermination() fails a pending entry but leaves the flag
    // set; the back end may be halfway in and still has to be told to exit.
    if (!backend_ || !(joined_ || joining_))
        co_return true;
    awaitingEnterResult_ = false;
    const Completer<> completer;
    exitCompleter_ = completer;
    backend_->exitRoom();
    // False means that the exit was not confirmed in time. leaveStep() ignores the result, so
    // leaving finishes either way.
    co_return co_await withDeadline(exitLimit, completer.task());
}

void RtcEngine::beginTermination()
{
    // Only the first call acts, whether it comes from leaving, releasing or a forced exit.
    if (std::exchange(terminating_, true))
        return;
    awaitingEnterResult_ = false;
    if (const auto completer = take(joinCompleter_))
        completer->fail(failure("TRTC session was terminated"));
    stopLocalMedia();
}

void RtcEngine::stopLocalMedia()
{
    if (!backend_)
        return;
    backend_->muteLocalAudio(true);
    backend_->stopLocalAudio();
    backend_->muteLocalVideo(true);
    backend_->stopLocalPreview();
}

Task<> RtcEngine::release()
{
    // A repeated call queues no second teardown and returns the tail of the queue instead. The
    // same goes for an engine that initialize() marked as released.
    if (released_ || releaseRequested_)
        return operations_.tail();
    releaseRequested_ = true;
    beginTermination();
    return serialize([this] {
        releaseStep();
        return readyTask();
    });
}

void RtcEngine::releaseStep()
{
    if (std::exchange(released_, true))
        return;
    if (initialized_ && ownership().owner() == this) {
        handlers_.clear();
        // The back end is destroyed before the slot is freed, so the next engine cannot claim it
        // while this one's back end still exists.
        backend_.reset();
        local_.forgetView();
        joined_ = joining_ = awaitingEnterResult_ = false;
        if (const auto completer = take(joinCompleter_))
            completer->fail(failure("TRTC engine was released"));
        ownership().free(this);
    } else {
        handlers_.clear();
        backend_.reset();
    }
    initialized_ = false;
}

Task<> RtcEngine::renewCredentials(QString privateMapKey, QString credential)
{
    return limitRenewal(
        serialize([this, privateMapKey, credential] { return renewStep(privateMapKey, credential); }));
}

Task<> RtcEngine::limitRenewal(Task<> step)
{
    // The limit counts from the call, so time spent waiting in the queue counts too. The step itself runs
    // on; a renewal only swaps the token, so nothing is torn down.
    if (!co_await withDeadline(renewalLimit, step))
        throw RtcCredentialRenewalTimeoutException();
    // Passes on a failure of the step itself, as distinct from the timeout above.
    step.result();
}

Task<> RtcEngine::renewStep(QString privateMapKey, QString credential)
{
    // A renewal before the first join or after the end began is dropped without an error; a later
    // join brings its own credentials.
    if (!backend_ || channelId_.isEmpty() || terminating_ || released_)
        co_return;
    credential_ = credential.trimmed();
    privateMapKey_ = privateMapKey.trimmed();
    backend_->renewToken(credential_, privateMapKey_);
}

Task<> RtcEngine::setCallCameraEnabled(bool enabled)
{
    return serialize([this, enabled] { return cameraStep(enabled); });
}

Task<> RtcEngine::cameraStep(bool enabled)
{
    // joined_ stays set while a lost connection is being restored, so the camera can still be
    // switched then.
    if (terminating_ || released_ || !joined_)
        throw RtcError("No active call");
    if (enabled) {
        enableVideo();
        muteLocalVideoStream(false);
    } else {
        disableVideo();
    }
    co_return;
}

void RtcEngine::listen()
{
    RoomBackend::Listener listener;
    listener.enterRoom = [this](qint64 result) { onEnterRoom(result); };
    listener.exitRoom = [this](int reason) { onExitRoom(reason); };
    listener.error = [this](int code, const QString& message) {
        // Kept only during an entry, to explain the failure that onEnterRoom() may report next;
        // handlers get the error in either case.
        if (joining_) {
            lastEnterErrorCode_ = code;
            lastEnterErrorMessage_ = message;
        }
        notify(&RtcEngineEventHandler::onError, code, message);
    };
    // Only the reported state changes here. joined_ is untouched, so leaving during an outage
    // still tells the back end to exit.
    listener.connectionLost = [this] {
        notifyState(ConnectionStateType::connectionStateDisconnected,
                    ConnectionChangedReasonType::connectionChangedInterrupted);
    };
    listener.tryToReconnect = [this] {
        notifyState(ConnectionStateType::connectionStateReconnecting,
                    ConnectionChangedReasonType::connectionChangedInterrupted);
    };
    listener.connectionRecovery = [this] {
        notifyState(ConnectionStateType::connectionStateConnected,
                    ConnectionChangedReasonType::connectionChangedJoinSuccess);
    };
    listener.requestToken = [this] { notify(&RtcEngineEventHandler::onRequestToken, connection()); };
    // Has to come before the listener is moved into the back end, because participants_ works on
    // this same object.
    participants_.listen(listener);
    backend_->setListener(std::move(listener));
}

void RtcEngine::notifyState(ConnectionStateType state, ConnectionChangedReasonType reason)
{
    notify(&RtcEngineEventHandler::onConnectionStateChanged, connection(), state, reason);
}

} // namespace jorvex
