/*
 * Holds the state of the call and passes placing, answering and upkeep to separate flow objects,
 * which reach back through the CallFlow face of this one. State changes go through setState(),
 * which brings sound ownership and ringing into line before it emits changed(). Ending has a fixed
 * order: the call is recorded as terminal, the request to the server is begun, the ended state
 * shows, the media leaves the room, and only then is the state reset. What was read before a wait
 * is checked again after it, because a new call or dispose() may have come in between.
 */
#include "domain/call/CallService.h"

#include "core/async/Await.h"
#include "core/network/ApiClient.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/desktop/DesktopNotificationService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/services/sound/tones/AlertTones.h"
#include "core/services/sound/tones/LoopingTone.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "core/services/sound/voice/VoiceMessagePlaybackController.h"
#include "core/utils/Log.h"
#include "domain/call/CallUpkeep.h"
#include "domain/call/IncomingCall.h"
#include "domain/call/OutgoingCall.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "domain/people/BlockList.h"

#include <QPointer>

namespace jorvex {

const Provider<CallService> callServiceProvider{
    Lifetime::account, [] {
        // The back-end services are looked up now, but each surrounding looks up its provider only
        // when it is called.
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
                .meetingHoldsMedia = [] { return meetingMediaSessionProvider().holdsMedia(); },
            });
    }};

// The flow objects are declared last in the class, so the state, media, records and ringing that
// they reach through flow() are built before them and destroyed after them. Listening and
// restoring wait for the body, when all three flows exist.
CallService::CallService(ApiClient& api, WebSocketService& socket, Preferences& preferences,
                         CallSurroundings surroundings)
    : api_(api),
      socket_(socket),
      preferences_(preferences),
      surroundings_(std::move(surroundings)),
      media_(api),
      records_(preferences),
      upkeep_(std::make_unique<CallUpkeep>(flow())),
      outgoing_(std::make_unique<OutgoingCall>(flow())),
      incoming_(std::make_unique<IncomingCall>(flow()))
{
    // The engine is not part of state_, so setState() would not announce its coming or going; the
    // properties that read it rely on this signal.
    media_.session().engineChanged = [this] { emit changed(); };
    incoming_->listen();
    outgoing_->restoreAcceptedCallAfterLifecycleWake();
    // A callee may have accepted while the application was away.
    connect(&appLifecycleProvider(), &AppLifecycle::resumed, this,
            [this] { outgoing_->restoreAcceptedCallAfterLifecycleWake(); });
    // The other side would otherwise hear of the end only once the call's lease has lapsed.
    appLifecycleProvider().addQuitStep(this, [this]() -> std::optional<Task<>> {
        if (disposed_)
            return std::nullopt;
        if (state_.isActive())
            return endBeforeQuit();
        // A hang-up a moment before the quit is still on its way.
        return endNotice_;
    });
}

CallService::~CallService()
{
    dispose();
}

// ---- State ------------------------------------------------------------------------------------------

QString CallService::stateName() const
{
    // The enum's value is the index, so these names must keep the order of CallState; the two
    // tables below depend on their enums in the same way.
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
    // A flow that finishes after dispose() must neither emit nor take back the sound ownership
    // that was given up there.
    if (disposed_)
        return;
    state_ = std::move(state);
    // Both side effects come before changed(), so a listener that reacts to the signal finds them
    // already done.
    surroundings_.setCallOwnsAudio(state_.isActive());
    ringing_.followState(state_.state);
    emit changed();
}

void CallService::setError(const QString& message)
{
    auto next = state_;
    next.errorMessage = message;
    setState(next);
}

// ---- The engine ---------------------------------------------------------------------------------

Task<bool> CallService::isBlockedByCurrentUser(QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty())
        co_return false;
    const auto reply = co_await blockListProvider().check(userId);
    if (!reply.isSuccess()) {
        if (reply.code == clientFailureCode)
            logLine("CallService") << "Block status check failed for" << userId << ":" << reply.message;
        // A check that fails counts as not blocked; only a successful reply that says so gives
        // true.
        co_return false;
    }
    co_return reply.data.value_or(false);
}

void CallService::prepareAudioRouteForNewCall(CallType callType)
{
    // Work left over from an earlier call is cancelled before the route is set for the new one.
    cancelRtcRecoveryWork();
    media_.resetAudioRoute(callType);
}

RtcEventHandlerPtr CallService::upkeepEngineHandler()
{
    return upkeep_->makeEngineHandler();
}

Task<> CallService::releaseRtcEngineAfterFailedSetup()
{
    // The engine is looked up only after this wait, because a start still under way could yet
    // produce one that would then be left running.
    co_await media_.session().startSettled();
    if (engine())
        co_await leaveChannel();
}

// Several paths may ask to leave at the same time. While a teardown is running, the timeout and
// the generation are left alone and the request goes straight to the media. This is no coroutine,
// so the cancelling is done before the caller gets its task.
Task<> CallService::leaveChannel()
{
    if (!media_.session().isTearingDown()) {
        upkeep_->stopConnectionTimeout();
        cancelRtcRecoveryWork();
    }
    return media_.teardown();
}

Task<> CallService::leaveWhenEndShown()
{
    // The request that tells the other side leaves before the media stops, and the ended call shows.
    co_await nextTurn();
    co_await leaveChannel();
}

void CallService::cancelRtcRecoveryWork()
{
    media_.session().newGeneration();
    upkeep_->cancelRecoveryWork();
}

void CallService::resetState()
{
    ringing_.stop();
    cancelRtcRecoveryWork();
    // Lowers the flag for the next call. endNotice_ is kept on purpose, since a quit shortly
    // afterwards may still have to wait for that request.
    endingCall_.reset();
    outgoing_->reset();
    incoming_->reset();
    media_.resetAudioRoute(std::nullopt);
    // No engine outlives its call, or the next call or meeting could not claim the media.
    if (engine() && !media_.session().isTearingDown())
        leaveChannel();
    if (!disposed_)
        setState({});
}

// A failure is only logged: the call has ended on this side whatever the server answers.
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

// Unlike endCall(), this records the call as terminal only once the server has confirmed the end.
// The accepted flag changes nothing but the log text.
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
    // Taken before the first wait, since state_ may belong to another call afterwards.
    const auto callId = state_.callId();
    // Stops a second ending of the same call. While call 41 is still leaving its room, another
    // endCall() for 41 returns here, but one for call 42 passes because the ids differ.
    if (disposed_ || !state_.isActive() || (endingCall_ && endingCall_ == callId))
        co_return;
    endingCall_ = callId;
    ringing_.stop();
    // The check spares a second write of the stored record when the end is already known.
    if (callId && !records_.isTerminal(*callId))
        records_.recordTerminal(*callId);
    surroundings_.cancelCallToast();
    // Not awaited, so the ended state shows without waiting for the reply; the kept task lets a
    // quit wait for it.
    if (notifyServer && callId)
        endNotice_ = notifyCallEnded(*callId, reason);
    // Only the state value changes, so the peer's details stay readable while the end is shown.
    auto ended = state_;
    ended.state = CallState::ended;
    setState(ended);
    co_await leaveWhenEndShown();
    // Resets only the call that was ended here; one placed during the wait keeps its state.
    if (!disposed_ && state_.callId() == callId)
        resetState();
}

Task<> CallService::endForSignOut()
{
    // A ringing call has its own way of ending in each direction. Everything else goes to
    // endCall(), which returns at once when no call is active.
    if (state_.state == CallState::incoming)
        co_await rejectCall();
    else if (state_.state == CallState::outgoing)
        co_await cancelCall();
    else
        co_await endCall();
}

Task<> CallService::endBeforeQuit()
{
    co_await endForSignOut();
    // endCall() leaves its request running, so it is waited for here unless it is already done.
    if (endNotice_ && !endNotice_->isDone())
        co_await *endNotice_;
}

// Raising disposed_ first turns setState() into a no-op, which is why the sound ownership is given
// back directly below. This body sends no "call/end" itself, so a call whose peer must be told has
// to go through endBeforeQuit() first.
void CallService::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ringing_.silence();
    media_.invalidateRouteWrites();
    incoming_->stopListening();
    cancelRtcRecoveryWork();
    // Tasks may still be running, and presentIncoming() and tellAccepted() skip an empty callback.
    onIncomingCall = nullptr;
    onCallAccepted = nullptr;
    onCallFailed = nullptr;
    surroundings_.setCallOwnsAudio(false);
    media_.abandon();
}

// ---- The flows' faces -------------------------------------------------------------------------------

Task<bool> CallService::startCall(QString peerAvatar, QString peerName, QString peerId, CallType callType)
{
    // The flow runs the whole attempt and writes its progress back through CallFlow; the functions
    // below forward in the same way.
    return outgoing_->start(std::move(peerAvatar), std::move(peerName), std::move(peerId), callType);
}

bool CallService::startWasDeclined() const
{
    return outgoing_->wasDeclined();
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
