/*
 * Each step waits on tail_, a wrapper that swallows the failure of the step before, while the
 * caller gets the unwrapped task and so its failure.
 */
#include "core/services/rtc/RtcOperationChain.h"

#include <exception>

namespace jorvex {

Task<> RtcOperationChain::then(std::function<Task<>()> step)
{
    // This has to read tail_ before the next line replaces it.
    auto stepTask = runAfter(tail_, std::move(step));
    tail_ = ignoringFailure(stepTask);
    return stepTask;
}

Task<> RtcOperationChain::runAfter(Task<> previous, std::function<Task<>()> step)
{
    co_await previous;
    co_await step();
}

Task<> ignoringFailure(Task<> task)
{
    try {
        co_await task;
    } catch (const std::exception&) {
    }
}

} // namespace jorvex
