#pragma once

#include "core/async/UnderWay.h"
#include "support/Testing.h"

namespace jorvex {

/// Like await, but moves the Clock through the REST client's pauses before its retries. Whenever no
/// request is under way and the task still waits, the client is in such a pause, and the Clock moves on by a
/// step; while a request is on its way, the Clock stands, so that no time-out can end it early.
template <class T>
T awaitThroughRetries(const Task<T>& task)
{
    waitUntil([&] {
        if (!task.isDone() && UnderWay::now() == 0)
            Clock::advance(100ms);
        return task.isDone();
    });
    return await(task);
}

} // namespace jorvex
