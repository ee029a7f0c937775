#pragma once

#include "core/async/Clock.h"

namespace jorvex {

struct VideoProgress {
    /// The player has opened the video, has not completed it, and is playing or buffering.
    bool active = false;
    Duration position{};
    /// Zero while unknown.
    Duration duration{};
};

/// Notices a player that has made no progress for 12 seconds.
class VideoProgressWatch {
public:
    /// Call on every change of the player.
    void track(const VideoProgress& progress, std::function<void()> onStall);
    void cancel() { timer_.stop(); }
    void setPaused(bool paused);

private:
    Timer timer_;
    Duration lastPosition_{};
    bool paused_ = false;
};

} // namespace jorvex
