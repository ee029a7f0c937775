#include "core/services/rtc/RoomDevices.h"

#include "core/async/Await.h"
#include "core/platform/DataLibrary.h"
#include "core/services/rtc/MediaStack.h"

namespace jorvex {

Task<RoomDevices::Opening> RoomDevices::open(std::function<bool()> stillWanted, bool cameraWanted)
{
    if (devices_)
        co_return Opening::ready;
    // GStreamer starts off the event loop, and devices let go of just before close there; the devices are
    // then opened on this thread, which hears from them.
    auto* open = co_await inBackground([]() -> decltype(jorvex_open_media)* {
        awaitEarlierTeardowns();
        const auto start = reinterpret_cast<decltype(jorvex_start_media)*>(
            resolveInDataLibrary("rtcmedia", "jorvex_start_media"));
        if (!start || !start())
            return nullptr;
        return reinterpret_cast<decltype(jorvex_open_media)*>(
            resolveInDataLibrary("rtcmedia", "jorvex_open_media"));
    });
    if (!stillWanted())
        co_return Opening::abandoned;
    rtc::MediaDevices::Events events;
    events.deviceFailed = failed_;
    if (open)
        open(sources_, events, devices_);
    if (!devices_)
        co_return Opening::unavailable;
    devices_->setMicrophoneMuted(microphoneMuted_);
    // Neither a camera named nor one that the system lists: the camera cannot be used, as when it fails to
    // open, so that its controls say so rather than act as if it were there.
    if (cameraWanted && devices_->cameras().isEmpty())
        failed_("camera", "there is no camera");
    co_return Opening::ready;
}

void RoomDevices::setMicrophoneOpen(bool open)
{
    if (devices_)
        devices_->setMicrophoneOpen(open);
}

void RoomDevices::setMicrophoneMuted(bool muted)
{
    microphoneMuted_ = muted;
    if (devices_)
        devices_->setMicrophoneMuted(muted);
}

void RoomDevices::setCameraOpen(bool open, std::optional<int> previewViewId)
{
    if (open)
        previewViewId_ = previewViewId;
    if (devices_)
        devices_->setCameraOpen(open);
}

void RoomDevices::switchCamera()
{
    // Devices opened afresh, after a lost link, start with the camera chosen last.
    if (devices_ && devices_->switchCamera())
        sources_.camera = devices_->cameras().join(',');
}

bool RoomDevices::isCapturing() const
{
    return devices_ && (devices_->isMicrophoneOpen() || devices_->isCameraOpen());
}

} // namespace jorvex
