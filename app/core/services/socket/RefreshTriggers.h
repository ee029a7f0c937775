#pragma once

#include "core/async/Clock.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/socket/WebSocketService.h"

namespace jorvex {

/// Calls back whenever a copy of server data may have gone stale: on one of its events, when the socket
/// connects and when the user returns to the window. It stops when destroyed.
class RefreshTriggers : public QObject {
public:
    explicit RefreshTriggers(std::function<void()> refresh) : refresh_(std::move(refresh)) {}

    void follow(WebSocketService& socket, AppLifecycle& lifecycle, const QStringList& events);
    /// Also calls back every half minute, while the window is active.
    void poll(const AppLifecycle& lifecycle);

private:
    std::function<void()> refresh_;
    Timer poll_;
};

} // namespace jorvex
