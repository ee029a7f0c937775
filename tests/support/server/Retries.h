#pragma once

#include "core/async/UnderWay.h"
#include "support/Testing.h"

namespace jorvex {

/// Waits until the condition holds, moving the Clock through the pauses of the client's timers on the way:
/// whenever no request is under way and the condition does not hold yet, the client is in such a pause, and
/// the Clock moves on by a step; while a request is on its way, the Clock stands, so that no time-out can end
/// it early. Tells whether the condition came to hold.
inline bool passTimeUntil(const std::function<bool()>& condition, Duration step = 100ms)
{
    return waitUntil([&] {
        if (!condition() && UnderWay::now() == 0)
            Clock::advance(step);
        return condition();
    });
}

/// Like await, but moves the Clock through the REST client's pauses before its retries, as passTimeUntil.
template <class T>
T awaitThroughRetries(const Task<T>& task)
{
    passTimeUntil([&] { return task.isDone(); });
    return await(task);
}

} // namespace jorvex
