#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// The engine's own words for rooms, users and their states, whatever runs beneath it.
namespace jorvex {

enum class ConnectionStateType {
    connectionStateDisconnected,
    connectionStateConnecting,
    connectionStateConnected,
    connectionStateReconnecting,
    connectionStateFailed,
};

enum class ConnectionChangedReasonType {
    connectionChangedConnecting,
    connectionChangedJoinSuccess,
    connectionChangedInterrupted,
    connectionChangedLeaveChannel,
    connectionChangedRejected,
};

enum class UserOfflineReasonType { userOfflineQuit, userOfflineDropped, userOfflineBecomeAudience };

enum class RemoteVideoState { remoteVideoStateStopped, remoteVideoStateStarting, remoteVideoStateDecoding };

enum class AudioRouteType { speakerPhone, earpiece, wiredHeadset, bluetoothHeadset, soundCard };

/// The start parameters. The App ID names the back end; the media server, when the real-time
/// configuration gives one, is where the engine's own back end signals.
struct RtcEngineContext {
    QString appId;
    QUrl mediaServer;
};

/// How many take part in a room at most, the own client included, unless its owner says otherwise.
inline constexpr int defaultRoomCapacity = 16;

/// The join options that every caller builds for joinChannel().
struct ChannelMediaOptions {
    bool autoSubscribeAudio = true;
    /// Every participant's video comes in and is decoded. Without it, only the video of participants
    /// bound to a view does (RtcEngine::bindParticipantVideo).
    bool autoSubscribeVideo = false;
    bool publishMicrophoneTrack = false;
    bool publishCameraTrack = false;
    QString rtcUserId;
    QString privateMapKey;
    /// The room's capacity, the own client included: the engine follows at most one fewer others.
    int maxParticipants = defaultRoomCapacity;
};

/// Someone else in the room: one feed of the media server, under the rtc user id that it joined with (the
/// room's display for it). One user may have several feeds, a shared screen say.
struct RtcParticipant {
    qint64 feed = 0;
    QString rtcUserId;
    /// It has published streams, so the engine receives them.
    bool publishing = false;
    bool audio = false;
    bool video = false;

    bool operator==(const RtcParticipant&) const = default;
};

struct RtcConnection {
    std::optional<QString> channelId;
};

/// Always empty: no back end's statistics are passed on.
struct RtcStats {};

/// What callers hear from an engine. The optional callbacks may be left empty; the others must be given.
struct RtcEngineEventHandler {
    std::function<void(const RtcConnection&, int elapsedMs)> onJoinChannelSuccess;
    std::function<void(const RtcConnection&, const QString& remoteUid, int elapsedMs)> onUserJoined;
    std::function<void(const RtcConnection&, const QString& remoteUid, UserOfflineReasonType)> onUserOffline;
    std::function<void(const RtcConnection&, const QString& remoteUid, RemoteVideoState, int reason,
                       int elapsedMs)>
        onRemoteVideoStateChanged;
    std::function<void(const RtcConnection&, const RtcStats&)> onLeaveChannel;
    std::function<void(const RtcConnection&, int reason)> onForcedExit;
    std::function<void(int code, const QString& message)> onError;
    std::function<void(const RtcConnection&, ConnectionStateType, ConnectionChangedReasonType)>
        onConnectionStateChanged;
    std::function<void(const RtcConnection&, const QString& token)> onTokenPrivilegeWillExpire;
    std::function<void(const RtcConnection&)> onRequestToken;
    std::function<void(AudioRouteType)> onAudioRoutingChanged;
    /// RtcEngine::participants() changed: someone came or went, or their streams changed.
    std::function<void(const RtcConnection&)> onParticipantsChanged;
    /// Receiving a participant's streams failed; RtcEngine::retryParticipant() tries again.
    std::function<void(const RtcConnection&, const QString& remoteUid, qint64 feed)> onSubscriptionFailed;
};

using RtcEventHandlerPtr = std::shared_ptr<RtcEngineEventHandler>;

/// A failure of the engine; its text says what happened, in English, for the log.
class RtcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString text() const { return QString::fromUtf8(what()); }
};

class RtcCredentialRenewalTimeoutException : public RtcError {
public:
    RtcCredentialRenewalTimeoutException() : RtcError("RTC credential renewal timed out") {}
};

} // namespace jorvex
