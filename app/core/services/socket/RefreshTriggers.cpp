#include "core/services/socket/RefreshTriggers.h"

#include "core/network/ApiClient.h"

namespace jorvex {
namespace {

constexpr auto pollPeriod = 30s;

} // namespace

void RefreshTriggers::followSocket(WebSocketService& socket, const QStringList& events)
{
    for (const auto& event : events)
        socket.registerHandler(event, this, [this](const Json&) { refresh_(); });
    awaitsFirstConnect_ = !socket.isConnected();
    connect(&socket, &WebSocketService::stateChanged, this, [this](WSConnectionState state) {
        if (state != WSConnectionState::connected)
            return;
        if (!std::exchange(awaitsFirstConnect_, false) || !startLoadHolds())
            refresh_();
    });
}

bool RefreshTriggers::startLoadHolds() const
{
    // An answer that has just come is as fresh as the REST client takes a repeat's to be.
    return !startAnsweredAt_ || Clock::elapsed() - *startAnsweredAt_ < ApiClient::getThrottle;
}

void RefreshTriggers::poll(const AppLifecycle& lifecycle)
{
    poll_.every(pollPeriod, [this, &lifecycle] {
        if (lifecycle.state() == AppLifecycleState::resumed)
            refresh_();
    });
}

} // namespace jorvex
