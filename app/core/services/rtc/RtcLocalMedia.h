#pragma once

#include "core/services/rtc/RoomBackend.h"

#include <memory>
#include <optional>

namespace jorvex {

class RtcEngine;

/// The engine's own microphone and camera: what the caller wants of them, and what the back end is told
/// while the engine is in a room and neither ending nor released.
class RtcLocalMedia {
public:
    RtcLocalMedia(const std::unique_ptr<RoomBackend>& backend, const RtcEngine& engine)
        : backend_(backend), engine_(engine)
    {
    }

    void enableAudio();
    void muteAudio(bool muted);
    void enableVideo();
    void disableVideo();
    void muteVideo(bool muted);
    /// Flips between the front and the back camera, which on a desktop is the next camera there is.
    void switchCamera();
    void stopPreview();
    void bindView(int viewId);
    void unbindView(int viewId);

    /// What a room is entered with: whether the microphone and the camera publish from the start.
    void publishFromStart(bool microphone, bool camera);
    /// The room was entered: the back end starts what is wanted.
    void startInRoom();
    void forgetView() { viewId_.reset(); }

    bool isAudioMuted() const { return audioMuted_; }
    bool isVideoEnabled() const { return videoEnabled_; }
    std::optional<int> viewId() const { return viewId_; }

private:
    bool usable() const;
    bool inRoom() const;
    /// The camera shows, in the view when there is one.
    bool previewing() const { return inRoom() && videoEnabled_ && !videoMuted_; }

    const std::unique_ptr<RoomBackend>& backend_;
    const RtcEngine& engine_;
    bool audioMuted_ = false;
    bool videoMuted_ = true;
    bool videoEnabled_ = false;
    bool frontCamera_ = true;
    std::optional<int> viewId_;
};

} // namespace jorvex
