/*
 * Raises the generation before returning, then hands back the tail for awaiting.
 */
#include "core/services/rtc/CallAudioRouteWriteQueue.h"

#include "core/services/rtc/RtcOperationChain.h"

namespace jorvex {

Task<> CallAudioRouteWriteQueue::invalidateAndDrain()
{
    ++generation_;
    return ignoringFailure(tail_);
}

} // namespace jorvex
