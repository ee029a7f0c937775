#include "core/services/socket/SocketRecovery.h"

#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr Duration healWait = 400ms;
constexpr Duration offlineDebounce = 600ms;
constexpr Duration networkRestoredCooldown = 5s;

} // namespace

SocketRecovery::SocketRecovery(SocketConnection& connection, SocketKeepAlive& keepAlive,
                               AppLifecycle& lifecycle, Connectivity& connectivity)
    : connection_(connection), keepAlive_(keepAlive), networkAvailable_(connectivity.online())
{
    connect(&lifecycle, &AppLifecycle::stateChanged, this, &SocketRecovery::didChangeAppLifecycleState);
    connect(&connectivity, &Connectivity::changed, this, &SocketRecovery::onConnectivity);
    connect(&connection, &SocketConnection::opened, this, [this] { offlineDebounceTimer_.stop(); });
    connect(&connection, &SocketConnection::dropped, this, [this] { healTimer_.stop(); });
}

void SocketRecovery::didChangeAppLifecycleState(AppLifecycleState state)
{
    static constexpr const char* names[] = {"resumed", "inactive", "hidden"};
    logLine("WS") << "App lifecycle changed:" << names[int(state)];
    if (state == AppLifecycleState::resumed)
        onResumed();
    else if (state == AppLifecycleState::hidden && connection_.isConnected())
        keepAlive_.startBackgroundPing();
}

void SocketRecovery::onResumed()
{
    if (connection_.isConnected()) {
        keepAlive_.startPing();
        if (!keepAlive_.isAwaitingPong())
            keepAlive_.sendResumePing();
    } else if (connection_.hasToken() && connection_.state() == WSConnectionState::disconnected) {
        logLine("WS") << "Reconnecting after resume...";
        connection_.retryNow();
    }
}

void SocketRecovery::onConnectivity(bool available)
{
    const bool wasAvailable = std::exchange(networkAvailable_, available);
    logLine("WS").nospace() << "Network status: available=" << available << " (was=" << wasAvailable << ')';
    if (!connection_.hasToken())
        return;

    const bool connecting = connection_.state() == WSConnectionState::connecting;
    if (!available) {
        offlineDebounceTimer_.stop();
        if (connection_.hasConnectedOnce() && !connecting) {
            logLine("WS") << "Network lost, entering reconnect mode...";
            connection_.enterReconnectMode();
        }
    } else if (!wasAvailable) {
        logLine("WS") << "Network restored from offline, force reconnect...";
        connection_.resetBackOff();
        connection_.forceReconnectIfAllowed("network restored from offline", networkRestoredCooldown);
    } else if (connection_.isConnected()) {
        healTimer_.once(healWait, [this] { heal(); });
    } else if (!connecting) {
        offlineDebounceTimer_.once(offlineDebounce, [this] { reconnectAfterDebounce(); });
    }
}

void SocketRecovery::heal()
{
    logLine("WS") << "Connectivity changed while connected, verify + resume ping";
    keepAlive_.verifyTransportAfterConnectivityChange();
}

void SocketRecovery::reconnectAfterDebounce()
{
    if (!connection_.hasToken())
        return;
    if (connection_.isAttempting()) {
        logLine("WS") << "Connectivity event while WS offline -> connect already in progress, skip";
        return;
    }
    logLine("WS") << "Connectivity event while WS offline -> debounced force reconnect";
    connection_.retryNow();
}

} // namespace jorvex
