#pragma once

#include "core/services/rtc/RtcTypes.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace jorvex {

/// Whoever listens to an engine, told in the order they registered, each at most once. A handler may
/// unregister itself, or others, while it is being told.
class RtcEventHandlers {
public:
    void add(const RtcEventHandlerPtr& handler)
    {
        if (handler && std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end())
            handlers_.push_back(handler);
    }
    void remove(const RtcEventHandlerPtr& handler) { std::erase(handlers_, handler); }
    void clear() { handlers_.clear(); }

    /// Tells every handler that has the callback.
    template <class Callback, class... Arguments>
    void notify(Callback RtcEngineEventHandler::* callback, const Arguments&... arguments) const
    {
        const auto handlers = handlers_;
        for (const auto& handler : handlers) {
            if ((*handler).*callback)
                ((*handler).*callback)(arguments...);
        }
    }

    void forEach(const std::function<void(RtcEngineEventHandler&)>& each) const
    {
        const auto handlers = handlers_;
        for (const auto& handler : handlers)
            each(*handler);
    }

private:
    std::vector<RtcEventHandlerPtr> handlers_;
};

} // namespace jorvex
