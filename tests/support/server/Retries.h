#pragma once

#include "support/Testing.h"

namespace jorvex {

/// Like await, but skips the pauses before the REST client's retries.
template <class T>
T awaitThroughRetries(const Task<T>& task)
{
    qsizetype skipped = 0;
    waitUntil([&] {
        const auto announced = loggedLines().filter("Retrying request").size();
        if (std::exchange(skipped, announced) != announced)
            Clock::advance(1500ms);
        return task.isDone();
    });
    return await(task);
}

} // namespace jorvex
