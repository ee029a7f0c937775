#include "core/services/socket/RefreshTriggers.h"

namespace jorvex {
namespace {

constexpr auto pollPeriod = 30s;

} // namespace

void RefreshTriggers::follow(WebSocketService& socket, AppLifecycle& lifecycle, const QStringList& events)
{
    for (const auto& event : events)
        socket.registerHandler(event, this, [this](const Json&) { refresh_(); });
    connect(&socket, &WebSocketService::stateChanged, this, [this](WSConnectionState state) {
        if (state == WSConnectionState::connected)
            refresh_();
    });
    connect(&lifecycle, &AppLifecycle::resumed, this, refresh_);
}

void RefreshTriggers::poll(const AppLifecycle& lifecycle)
{
    poll_.every(pollPeriod, [this, &lifecycle] {
        if (lifecycle.state() == AppLifecycleState::resumed)
            refresh_();
    });
}

} // namespace jorvex
