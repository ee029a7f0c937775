#include "core/services/media/video/VideoProgressWatch.h"

namespace jorvex {
namespace {

constexpr Duration stallAfter = 12s;

} // namespace

void VideoProgressWatch::track(const VideoProgress& progress, std::function<void()> onStall)
{
    const bool atEnd = progress.duration > 0ms && progress.position >= progress.duration;
    if (paused_ || !progress.active || atEnd) {
        cancel();
    } else if (progress.position != lastPosition_ || !timer_.isActive()) {
        lastPosition_ = progress.position;
        timer_.once(stallAfter, std::move(onStall));
    }
}

void VideoProgressWatch::setPaused(bool paused)
{
    paused_ = paused;
    if (paused)
        cancel();
}

} // namespace jorvex
