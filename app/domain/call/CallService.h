#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/rtc/RtcEngine.h"
#include "core/state/Container.h"
#include "domain/call/CallControls.h"
#include "domain/call/CallFlow.h"
#include "domain/call/CallMedia.h"
#include "domain/call/CallRinging.h"
#include "domain/call/CallRules.h"
#include "domain/call/CallSignalGuard.h"
#include "domain/call/CallState.h"

#include <QObject>

#include <memory>

namespace jorvex {

class ApiClient;
class WebSocketService;
class Preferences;
class AudioPlayer;
class CallUpkeep;
class OutgoingCall;
class IncomingCall;

/// What the call service reaches beyond the back end: the toast of a ringing call, the tones that must keep
/// quiet while a call owns the sound, and the voice message that a call stops.
struct CallSurroundings {
    std::function<void()> cancelCallToast = [] {};
    std::function<void(bool owns)> setCallOwnsAudio = [](bool) {};
    std::function<void()> stopVoiceMessage = [] {};
    /// Plays the looping ringback tone; the player stops it when it goes.
    std::function<std::unique_ptr<QObject>()> playRingback = [] { return nullptr; };
    /// A meeting has the process's one media engine, or is on its way to it: the user is busy.
    std::function<bool()> meetingHoldsMedia = [] { return false; };
};

/// The one-to-one call that this client takes part in, at most one at a time: placing, ringing, answering,
/// keeping the media session alive and ending. It owns the call's media engine while the call needs media.
/// Screens read its state and call its operations without waiting; every outcome comes back as state.
class CallService : public QObject, private CallFlow {
    Q_OBJECT
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(bool hasCall READ hasCall NOTIFY changed)
    Q_PROPERTY(QString peerId READ peerId NOTIFY changed)
    Q_PROPERTY(QString peerName READ peerName NOTIFY changed)
    Q_PROPERTY(QString peerAvatar READ peerAvatar NOTIFY changed)
    Q_PROPERTY(QString channelName READ channelName NOTIFY changed)
    Q_PROPERTY(QString remoteRtcUserId READ remoteRtcUserId NOTIFY changed)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY changed)
    Q_PROPERTY(bool isOutgoing READ isOutgoing NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    Q_PROPERTY(bool isSpeakerOn READ isSpeakerOn NOTIFY changed)
    Q_PROPERTY(bool isVideoEnabled READ isVideoEnabled NOTIFY changed)
    Q_PROPERTY(bool isRemoteVideoEnabled READ isRemoteVideoEnabled NOTIFY changed)
    Q_PROPERTY(bool isMinimized READ isMinimized NOTIFY changed)
    /// Whether the microphone and the camera opened; one that did not takes no toggle.
    Q_PROPERTY(bool microphoneUsable READ microphoneUsable NOTIFY changed)
    Q_PROPERTY(bool cameraUsable READ cameraUsable NOTIFY changed)
    /// "speakerPhone", "earpiece", "wiredHeadset", "bluetoothHeadset", "soundCard", or empty for none.
    Q_PROPERTY(QString audioRoute READ audioRouteName NOTIFY changed)
    Q_PROPERTY(QString connectionStatus READ connectionStatusName NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)
    /// The remote party's streams could not be received; retryMedia() tries again.
    Q_PROPERTY(bool canRetryMedia READ canRetryMedia NOTIFY changed)
    Q_PROPERTY(QObject* engine READ engineObject NOTIFY changed)

public:
    CallService(ApiClient& api, WebSocketService& socket, Preferences& preferences,
                CallSurroundings surroundings = {});
    ~CallService() override;

    const CallServiceState& callState() const { return state_; }
    bool isEnabled() const override { return media_.isEnabled(); }

    /// True once the call is placed and rings on the other side; false leaves nothing running, with the
    /// reason in errorMessage when one was found.
    Task<bool> startCall(QString peerAvatar, QString peerName, QString peerId, CallType callType);
    /// The latest start answered false because the callee declined the call, or was busy, while it was
    /// being placed: declined() has said what became of it, and there is no failure to tell.
    bool startWasDeclined() const;
    /// Withdraws the own call while it still rings.
    Task<> cancelCall(QString reason = QStringLiteral("cancelled")) override;
    Task<> endCall(QString reason = QStringLiteral("hangup"), bool notifyServer = true) override;
    /// True when the room is joined and the call page may take the ringing page's place.
    Task<bool> acceptCall();
    Task<> rejectCall(QString reason = QStringLiteral("decline")) override;
    /// Hangs up, cancels or declines whatever call there is.
    Task<> endForSignOut();
    /// The same before the application ends or the session does, which waits until the other side has been
    /// told.
    Task<> endBeforeQuit();

    Q_INVOKABLE void toggleMute() { controls_.toggleMute(); }
    Task<> toggleVideo() { return controls_.toggleVideo(); }
    Q_INVOKABLE void toggleCamera() { toggleVideo(); }
    /// The desktop's audio route follows the system.
    Q_INVOKABLE void toggleSpeaker() {}
    /// Changes nothing in a call.
    Q_INVOKABLE void switchCamera() {}
    Q_INVOKABLE void setMinimized(bool minimized) { controls_.setMinimized(minimized); }
    /// The End control: cancels while the call rings out, ends it otherwise.
    Q_INVOKABLE void finish() { controls_.finish(); }
    Q_INVOKABLE void decline() { rejectCall(); }
    Q_INVOKABLE void retryMedia();

    /// The single entry of every call event, also for the restore paths.
    Task<> handleRemoteCallSignal(QJsonObject frame) override;
    Task<bool> restoreAcceptedCallFromBackground();

    /// Set by the app shell: a newly presented incoming call, an accepted call, a failed start.
    std::function<void(const CallInfo&)> onIncomingCall;
    std::function<void()> onCallAccepted;
    std::function<void(const QString&)> onCallFailed;

    void dispose();

    /// How long the engine's operations may take before the call gives up; tests shorten them.
    static constexpr Duration cancelReplyLimit = 5s;

signals:
    void changed();
    /// The other side declined the own call, which now ends.
    void declined();

private:
    // Reading the state.
    QString stateName() const override;
    bool isActive() const { return state_.isActive(); }
    bool hasCall() const { return state_.callInfo.has_value() && state_.state != CallState::idle; }
    QString peerId() const { return state_.callInfo ? state_.callInfo->peerId : QString(); }
    QString peerName() const { return state_.callInfo ? state_.callInfo->peerName : QString(); }
    QString peerAvatar() const { return state_.callInfo ? state_.callInfo->peerAvatar : QString(); }
    QString channelName() const { return state_.callInfo ? state_.callInfo->channelName : QString(); }
    QString remoteRtcUserId() const { return state_.callInfo ? state_.callInfo->remoteRtcUserId : QString(); }
    bool isVideo() const { return state_.callInfo && state_.callInfo->isVideo(); }
    bool isOutgoing() const { return state_.callInfo && state_.callInfo->isOutgoing; }
    bool isMuted() const { return state_.isMuted; }
    bool isSpeakerOn() const { return state_.isSpeakerOn; }
    bool isVideoEnabled() const { return state_.isVideoEnabled; }
    bool isRemoteVideoEnabled() const { return state_.isRemoteVideoEnabled; }
    bool isMinimized() const { return state_.isMinimized; }
    bool microphoneUsable() const { return !state_.deviceFailed(roomErrors::microphoneFailed); }
    bool cameraUsable() const { return !state_.deviceFailed(roomErrors::cameraFailed); }
    QString audioRouteName() const;
    QString connectionStatusName() const;
    QString errorMessageText() const { return state_.errorMessage.value_or(QString()); }
    bool canRetryMedia() const { return state_.unreceivedFeed.has_value() && engine(); }
    QObject* engineObject() const { return engine(); }

    // What the flows, the ringing, the controls and the upkeep see of it.
    CallFlow& flow() { return *this; }
    const CallServiceState& state() const override { return state_; }
    void setState(CallServiceState state) override;
    void setError(const QString& message) override;
    bool isDisposed() const override { return disposed_; }
    const std::optional<qint64>& endingCall() const override { return endingCall_; }
    RtcEngine* engine() const override { return media_.engine(); }
    int generation() const override { return media_.generation(); }
    ApiClient& api() override { return api_; }
    WebSocketService& socket() override { return socket_; }
    CallSurroundings& surroundings() override { return surroundings_; }
    CallRecords& records() override { return records_; }
    CallMedia& media() override { return media_; }
    CallRinging& ringing() override { return ringing_; }
    CallUpkeep& upkeep() override { return *upkeep_; }
    OutgoingCall& outgoing() override { return *outgoing_; }
    void presentIncoming(const CallInfo& info) override
    {
        if (onIncomingCall)
            onIncomingCall(info);
    }
    void tellAccepted() override
    {
        if (onCallAccepted)
            onCallAccepted();
    }
    void tellDeclined() override { emit declined(); }

    // The engine, as the flows and the upkeep use it.
    Task<bool> isBlockedByCurrentUser(QString userId) override;
    void prepareAudioRouteForNewCall(CallType callType) override;
    Task<> initEngine() override { return media_.start(upkeepEngineHandler()); }
    Task<> initEngineInto(std::shared_ptr<std::exception_ptr> failure) override
    {
        return media_.startInto(upkeepEngineHandler(), std::move(failure));
    }
    RtcEventHandlerPtr upkeepEngineHandler();
    Task<> releaseRtcEngineAfterFailedSetup() override;
    Task<> leaveChannel();
    Task<> leaveWhenEndShown() override;
    Task<> joinRoom(QString channelName, CallType callType, CallGrant grant) override
    {
        return media_.join(std::move(channelName), callType, std::move(grant), !state_.isMuted);
    }
    void ring(CallInfo info) override { ringing_.ring(std::move(info)); }
    void resetState() override;
    void cancelRtcRecoveryWork();
    Task<> notifyCallEnded(qint64 callId, QString reason);
    Task<> compensateFailedSetup(qint64 callId, QString reason, bool accepted) override;
    Task<> recoverSocket() override;

    ApiClient& api_;
    WebSocketService& socket_;
    Preferences& preferences_;
    CallSurroundings surroundings_;
    CallServiceState state_;

    CallMedia media_;
    CallRecords records_;

    // The ending flag belongs to the call that raised it, so that a call placed while an earlier one is still
    // leaving its room can be ended in its turn.
    std::optional<qint64> endingCall_;
    /// The request that tells the server of the latest hang-up.
    std::optional<Task<>> endNotice_;
    bool disposed_ = false;

    CallRinging ringing_{*this};
    CallControls controls_{*this};

    std::unique_ptr<CallUpkeep> upkeep_;
    std::unique_ptr<OutgoingCall> outgoing_;
    std::unique_ptr<IncomingCall> incoming_;
};

extern const Provider<CallService> callServiceProvider;

} // namespace jorvex
