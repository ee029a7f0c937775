#pragma once

#include "channel/Messenger.h"
#include "core/async/Task.h"
#include "core/state/Container.h"

namespace jorvex {

/// The module's end of the host's named channels.
class HostChannels {
public:
    /// Until a messenger is attached, every call is answered as not implemented.
    void attach(const channel::Messenger& messenger) { messenger_ = &messenger; }

    Task<channel::MethodResult> invoke(const QString& channel, const QString& method,
                                       const QVariant& arguments = {}) const;

private:
    const channel::Messenger* messenger_ = nullptr;
};

extern const Provider<HostChannels> hostChannelsProvider;

} // namespace jorvex
