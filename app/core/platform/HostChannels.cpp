/*
 * Passes a method call to the messenger and turns its callback into a task; without a messenger
 * the answer is notImplemented at once.
 */
#include "core/platform/HostChannels.h"

namespace jorvex {

const Provider<HostChannels> hostChannelsProvider{Lifetime::process};

Task<channel::MethodResult> HostChannels::invoke(const QString& channel, const QString& method,
                                                 const QVariant& arguments) const
{
    if (!messenger_)
        return readyTask(channel::MethodResult::notImplemented());
    // The callback holds a copy, since the answer may come after this function has returned.
    Completer<channel::MethodResult> answer;
    messenger_->invoke(channel, {method, arguments},
                       [answer](auto result) { answer.complete(std::move(result)); });
    return answer.task();
}

} // namespace jorvex
