#pragma once

#include "core/services/rtc/PeerMedia.h"
#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RoomDevices.h"
#include "core/services/rtc/RoomSignalling.h"

#include <functional>
#include <memory>

namespace jorvex {

/// The own WebRTC peer that publishes to the room: its offer, the answer and the candidates that come
/// back, and whether the camera's picture is sent, which is renegotiated one change at a time.
class RoomPublisher {
public:
    struct Hooks {
        /// The peer's connection failed.
        std::function<void()> failed;
        /// The media server's answer to the offer cannot be used, and why.
        std::function<void(const QString& reason)> answerUnusable;
        std::function<rtc::IceSettings()> iceSettings;
    };

    /// Publishes as the room's entry says, under the handle that the room gave the own publisher.
    RoomPublisher(RoomSignalling& signalling, RoomDevices& devices, const RoomBackend::EnterParams& params,
                  const qint64& handle, Hooks hooks)
        : signalling_(signalling),
          devices_(devices),
          params_(params),
          handle_(handle),
          hooks_(std::move(hooks))
    {
    }

    /// Makes the peer on the open devices and offers what it sends.
    void publish();
    void addRemoteCandidate(int mLine, const QString& candidate);
    void setVideoSink(std::optional<int> viewId);
    void setVideoSending(bool wanted);
    /// The peer, for a teardown that stops it off the event loop; nothing is published afterwards.
    std::unique_ptr<rtc::MediaPeer> take();

private:
    void sendOffer(const QString& sdp);
    void applyVideoSending();

    RoomSignalling& signalling_;
    RoomDevices& devices_;
    const RoomBackend::EnterParams& params_;
    const qint64& handle_;
    Hooks hooks_;
    std::unique_ptr<rtc::MediaPeer> peer_;
    bool videoSendingWanted_ = true;
    bool videoSendingSent_ = true;
    bool negotiating_ = false;
};

} // namespace jorvex
