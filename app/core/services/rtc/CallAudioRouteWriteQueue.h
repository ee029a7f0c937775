#pragma once

#include "core/async/Task.h"

namespace jorvex {

/// The write chain for audio-route changes of one call service, so that a route written for an earlier call
/// never lands on a later one. On the desktop no route is ever written, so draining returns at once.
class CallAudioRouteWriteQueue {
public:
    void invalidate() { ++generation_; }
    Task<> invalidateAndDrain();
    int generation() const { return generation_; }

private:
    Task<> tail_ = readyTask();
    int generation_ = 0;
};

} // namespace jorvex
