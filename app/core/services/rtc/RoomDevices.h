#pragma once

#include "core/async/Task.h"
#include "core/services/rtc/PeerMedia.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace jorvex {

/// The own microphone, camera and speaker of a room's back end: the media libraries, loaded off the event
/// loop, the devices opened on the first entry and kept across a lost link, and the mute and the preview's
/// view that the engine asked for, which hold for devices opened later too.
class RoomDevices : public QObject {
public:
    enum class Opening { ready, abandoned, unavailable };
    /// A device stopped working: "microphone", "camera" or "speaker", and why.
    using Failed = std::function<void(const QString& device, const QString& reason)>;

    RoomDevices(rtc::MediaSources sources, Failed failed)
        : sources_(std::move(sources)), failed_(std::move(failed))
    {
    }

    /// Opens the devices unless they are open; abandoned when the entry was given up while the libraries
    /// loaded. Where a camera is wanted and there is none at all, the camera is told as failed.
    Task<Opening> open(std::function<bool()> stillWanted, bool cameraWanted);
    rtc::MediaDevices* get() const { return devices_.get(); }
    /// The devices, for a teardown that stops them off the event loop; none are open afterwards.
    std::unique_ptr<rtc::MediaDevices> take() { return std::move(devices_); }

    void setMicrophoneOpen(bool open);
    void setMicrophoneMuted(bool muted);
    void setCameraOpen(bool open, std::optional<int> previewViewId = std::nullopt);
    void switchCamera();
    /// The view that shows the own camera, if one was asked for.
    std::optional<int> previewViewId() const { return previewViewId_; }
    bool isCapturing() const;

private:
    rtc::MediaSources sources_;
    Failed failed_;
    std::unique_ptr<rtc::MediaDevices> devices_;
    bool microphoneMuted_ = false;
    std::optional<int> previewViewId_;
};

} // namespace jorvex
