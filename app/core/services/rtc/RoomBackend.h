#pragma once

#include "core/services/rtc/RtcTypes.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace jorvex {

/// What the engine drives beneath it: a room on a media server, entered and left, with the own microphone
/// and camera going out and each remote participant's streams coming in. It reports from the event loop,
/// never from inside one of its own calls.
class RoomBackend {
public:
    struct Listener {
        /// The entry's result: the milliseconds it took, or a negative error code.
        std::function<void(qint64 result)> enterRoom;
        /// 0 left, 1 removed by the server, 2 the room was ended.
        std::function<void(int reason)> exitRoom;
        std::function<void(int code, const QString& message)> error;
        std::function<void(const QString& userId)> remoteUserEnterRoom;
        /// 0 left, 1 dropped.
        std::function<void(const QString& userId, int reason)> remoteUserLeaveRoom;
        std::function<void(const QString& userId, bool available)> userVideoAvailable;
        std::function<void()> connectionLost;
        std::function<void()> tryToReconnect;
        std::function<void()> connectionRecovery;
        /// The media server refused the token, which has expired, or the room's pin, which has changed:
        /// renewToken() brings fresh ones.
        std::function<void()> requestToken;
        /// participants() changed.
        std::function<void()> participantsChanged;
        /// The streams of this feed cannot be received; retryParticipant() tries again.
        std::function<void(const QString& userId, qint64 feed)> subscriptionFailed;
    };

    struct EnterParams {
        QString roomId;
        QString userId;
        QString token;
        /// The room's pin.
        QString privateMapKey;
        bool video = false;
        /// How many others it follows at most.
        int capacity = defaultRoomCapacity - 1;
        /// Only the video of feeds bound to a view comes in.
        bool videoOnDemand = false;
    };

    virtual ~RoomBackend() = default;

    virtual void setListener(Listener listener) = 0;
    virtual void enterRoom(const EnterParams& params) = 0;
    virtual void exitRoom() = 0;
    /// Uses the token (and pin) for every later request; the room is not left. A participant whom the old
    /// pin kept from being received is subscribed to again with the new one.
    virtual void renewToken(const QString& token, const QString& privateMapKey) = 0;

    virtual void startLocalAudio() = 0;
    virtual void stopLocalAudio() = 0;
    virtual void muteLocalAudio(bool muted) = 0;
    /// Opens the camera, showing it in the surface when one is given.
    virtual void startLocalPreview(bool frontCamera, std::optional<int> viewId) = 0;
    virtual void stopLocalPreview() = 0;
    virtual void muteLocalVideo(bool muted) = 0;
    /// Moves on to the next camera there is, if any.
    virtual void switchCamera() {}
    /// Shows a remote user's video in a view, scaled to `shownSize` pixels (none: as it comes).
    /// Several views may show one user while a screen replaces its tiles: the newest shows the video.
    virtual void startRemoteView(const QString& userId, int viewId, QSize shownSize) = 0;
    /// Stops showing the video in that view only; another view of the same user keeps it.
    virtual void stopRemoteView(const QString& userId, int viewId) = 0;

    /// The others in the room that it follows.
    virtual std::vector<RtcParticipant> participants() const { return {}; }
    /// Shows one feed's video in a view, scaled to `shownSize` pixels (none: as it comes).
    virtual void startParticipantView(qint64 /*feed*/, int /*viewId*/, QSize /*shownSize*/) {}
    virtual void stopParticipantView(qint64 /*feed*/) {}
    /// Subscribes again to a feed whose subscription failed.
    virtual void retryParticipant(qint64 /*feed*/) {}
};

/// Error codes that the engine's own back end reports.
namespace roomErrors {
inline constexpr int mediaServerUnreachable = -1;
inline constexpr int mediaUnavailable = -2;
inline constexpr int mediaServerRefused = -3;
inline constexpr int microphoneFailed = -1001;
inline constexpr int cameraFailed = -1002;
inline constexpr int speakerFailed = -1003;
inline constexpr int mediaFailed = -1004;
inline constexpr int connectionFailed = -1005;
/// The media server's answer to the own offer cannot be applied.
inline constexpr int answerUnusable = -1006;
/// A participant's streams cannot be received.
inline constexpr int subscriptionFailed = -1007;
} // namespace roomErrors

} // namespace jorvex
