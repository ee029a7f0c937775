#pragma once

#include "core/network/Connectivity.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/socket/SocketKeepAlive.h"

namespace jorvex {

/// Checks or replaces the socket when the user comes back or the network changes, rather than leaving it
/// to the next ping or the next step of the back-off.
class SocketRecovery : public QObject {
public:
    SocketRecovery(SocketConnection& connection, SocketKeepAlive& keepAlive, AppLifecycle& lifecycle,
                   Connectivity& connectivity);

private:
    void didChangeAppLifecycleState(AppLifecycleState state);
    void onResumed();
    void onConnectivity(bool available);
    void heal();
    void reconnectAfterDebounce();

    SocketConnection& connection_;
    SocketKeepAlive& keepAlive_;
    Timer healTimer_;
    Timer offlineDebounceTimer_;
    bool networkAvailable_;
};

} // namespace jorvex
