/*
 * Passes on the socket service's server time and its corrections, and sends a ping when the socket
 * is connected but that time is no longer fresh. It checks this on construction, at each change of
 * the socket's state and whenever the app resumes.
 */
#include "domain/chat/messages/CountdownClock.h"

#include "core/platform/AppLifecycle.h"
#include "core/services/socket/WebSocketService.h"

namespace jorvex {

Lease<CountdownClock> countdownClockProvider()
{
    // The key is the same for each lease, so the family serves as the holder of one shared clock.
    static const Family<CountdownClock> clocks{0s, [](const QString&) {
                                                   return std::make_unique<CountdownClock>(
                                                       webSocketServiceProvider(), appLifecycleProvider());
                                               }};
    return clocks({});
}

CountdownClock::CountdownClock(WebSocketService& socket, AppLifecycle& lifecycle) : socket_(socket)
{
    connect(&socket_.serverTime(), &ServerTime::changed, this, &CountdownClock::changed);
    // Queued, so that the probe runs from the event loop and not inside the code that is still
    // changing the state.
    connect(&socket_, &WebSocketService::stateChanged, this, &CountdownClock::probe, Qt::QueuedConnection);
    connect(&lifecycle, &AppLifecycle::resumed, this, &CountdownClock::probe);
    probe();
}

QDateTime CountdownClock::now() const
{
    return socket_.serverTime().now();
}

void CountdownClock::probe()
{
    if (socket_.isConnected() && !socket_.serverTime().fresh())
        socket_.send({.type = "ping"}, false);
}

} // namespace jorvex
