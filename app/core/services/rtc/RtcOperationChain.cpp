#include "core/services/rtc/RtcOperationChain.h"

#include <exception>

namespace jorvex {

Task<> RtcOperationChain::then(std::function<Task<>()> step)
{
    auto stepTask = runAfter(tail_, std::move(step));
    tail_ = swallowFailure(stepTask);
    return stepTask;
}

Task<> RtcOperationChain::runAfter(Task<> previous, std::function<Task<>()> step)
{
    co_await previous;
    co_await step();
}

Task<> RtcOperationChain::swallowFailure(Task<> step)
{
    try {
        co_await step;
    } catch (const std::exception&) {
    }
}

} // namespace jorvex
