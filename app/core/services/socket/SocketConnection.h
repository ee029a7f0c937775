#pragma once

#include "core/services/socket/SocketLink.h"
#include "core/services/socket/WSMessage.h"

namespace jorvex {

/// Keeps a socket open for as long as it has a token: it backs off after failures, and after thirty of them
/// only looks in now and then.
class SocketConnection : public QObject {
    Q_OBJECT

public:
    static constexpr Duration usualCooldown = 12s;

    WSConnectionState state() const { return state_; }
    bool isConnected() const { return state_ == WSConnectionState::connected; }
    bool isAttempting() const { return link_ && !link_->isOpen(); }
    bool hasConnectedOnce() const { return connectedAt_.has_value(); }
    const QString& token() const { return token_; }
    bool hasToken() const { return !token_.isEmpty(); }
    /// Whether the user signed out and no token has been given since.
    bool isTokenCleared() const { return tokenCleared_; }

    /// Does nothing when a socket for this token is open or opening.
    void open(const QString& token, bool isReconnectAttempt = false);
    void closeAndClearToken();
    bool write(const QString& text) { return link_ && link_->write(text); }

    /// Starts the next series of waits from its shortest.
    void resetBackOff() { reconnectAttempts_ = 0; }
    /// Skips the rest of the wait.
    void retryNow();
    /// Replaces the socket, however well it seems.
    void forceReconnect(QString token);
    /// The same, unless an attempt is running, or the socket or the last such reconnect is still fresh.
    void forceReconnectIfAllowed(const QString& reason, Duration minInterval = usualCooldown);
    /// Gives the socket up and waits for the next attempt.
    void enterReconnectMode();

signals:
    /// The socket takes frames. It comes before stateChanged, so that waiting frames go out first.
    void opened();
    void stateChanged(WSConnectionState state);
    /// Follows stateChanged when events may have been missed.
    void reconnected();
    /// The socket, or the attempt at one, is gone.
    void dropped();
    /// The server turned the token down, which needs renewing before any attempt can succeed. Until the
    /// next connection it comes at most once a minute, so that a server that takes no token for the socket
    /// cannot keep the renewals going.
    void tokenRefused(const QString& token);
    void textReceived(const QString& text);

private:
    void startAttempt(bool reconnect);
    void onOpened(bool reconnect);
    void drop();
    void onEnded(bool refused);
    void scheduleReconnect();
    void setState(WSConnectionState state);

    WSConnectionState state_ = WSConnectionState::disconnected;
    QString token_;
    bool tokenCleared_ = false;
    std::unique_ptr<SocketLink> link_;
    /// The next attempt: a step of the back-off, or the monitor's.
    Timer retryTimer_;
    int reconnectAttempts_ = 0;
    std::optional<Duration> connectedAt_;
    std::optional<Duration> lastForceReconnectAt_;
    std::optional<Duration> lastTokenRefusalAt_;
};

} // namespace jorvex
