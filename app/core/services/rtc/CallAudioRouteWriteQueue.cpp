#include "core/services/rtc/CallAudioRouteWriteQueue.h"

#include <exception>

namespace jorvex {
namespace {

Task<> waitIgnoringFailure(Task<> task)
{
    try {
        co_await task;
    } catch (const std::exception&) {
    }
}

} // namespace

Task<> CallAudioRouteWriteQueue::invalidateAndDrain()
{
    ++generation_;
    return waitIgnoringFailure(tail_);
}

} // namespace jorvex
