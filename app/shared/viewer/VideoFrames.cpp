#include "shared/viewer/VideoFrames.h"

#include "core/async/Await.h"
#include "core/platform/DataLibrary.h"

#include <QCoreApplication>

namespace jorvex {

VideoFrames::VideoFrames(QQuickItem* parent) : ImageSurface(parent)
{
    setProperty("fit", Contain);
    // The frames are for the software renderer, so they are converted on the processor. Without this the
    // toolkit makes an OpenGL context in every thread that converts a frame, draws there on a processor
    // anyway, and leaves the context behind when the thread ends. Only widgets read the flag otherwise, and
    // the program has none.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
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
