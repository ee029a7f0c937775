/*
 * Hands each call to the handler stored under its channel's name, and treats an empty handler like
 * a missing one.
 */
#include "channel/Messenger.h"

namespace jorvex::channel {

void Messenger::setHandler(const QString& channel, MethodHandler handler)
{
    handlers_.insert(channel, std::move(handler));
}

void Messenger::invoke(const QString& channel, const MethodCall& call, Reply reply) const
{
    // This is a copy, so a handler that replaces or closes its own channel does not destroy the
    // function that is running.
    if (const auto handler = handlers_.value(channel))
        handler(call, std::move(reply));
    else
        reply(MethodResult::notImplemented());
}

} // namespace jorvex::channel
