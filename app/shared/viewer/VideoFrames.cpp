#include "shared/viewer/VideoFrames.h"

#include "core/async/Await.h"
#include "core/platform/DataLibrary.h"

namespace jorvex {

VideoFrames::VideoFrames(QQuickItem* parent) : ImageSurface(parent)
{
    setProperty("fit", Contain);
}

void VideoFrames::setSink(QObject* sink)
{
    if (std::exchange(sink_, sink) == sink)
        return;
    disconnect(frames_);
    emit sinkChanged();
    if (!sink)
        return;

    const auto follow = reinterpret_cast<FollowFrames*>(resolveInDataLibrary("frames", followFramesName));
    if (!follow)
        return;
    const auto take = [this](FrameConversion frame) {
        waiting_ = std::move(frame);
        if (!converting_)
            showLatest();
    };
    follow(*sink, *this, take, frames_);
}

Task<> VideoFrames::showLatest()
{
    converting_ = true;
    while (waiting_)
        setImage(co_await inBackground(std::exchange(waiting_, {})));
    converting_ = false;
}

} // namespace jorvex
