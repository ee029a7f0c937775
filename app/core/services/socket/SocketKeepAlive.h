#pragma once

#include "core/async/Task.h"
#include "core/services/socket/SocketConnection.h"

namespace jorvex {

/// Finds out, with pings, whether a socket that seems open still carries anything, and has it replaced
/// when it does not.
class SocketKeepAlive : public QObject {
    Q_OBJECT

public:
    SocketKeepAlive(SocketConnection& connection, std::function<void()> sendPing);

    qint64 latencyMs() const { return latencyMs_; }
    bool isAwaitingPong() const { return awaitingPong_; }

    /// Pings that must be answered; they begin with every connection.
    void startPing();
    /// Pings that only keep the line busy, for while nobody is looking.
    void startBackgroundPing();
    /// A ping out of turn, with less patience.
    void sendResumePing();
    Task<> verifyTransportAfterConnectivityChange();
    void onPong();

signals:
    void latencyChanged();

private:
    void sendPingWithDeadline(Duration limit, std::function<void()> onTimeout);
    void handlePongTimeout();
    Task<> handleResumePingTimeout();
    Task<bool> quickProbeApiReachable();
    void reset();

    SocketConnection& connection_;
    std::function<void()> sendPing_;
    Timer pingTimer_;
    Timer pongTimer_;
    Timer resumeRetryTimer_;
    bool awaitingPong_ = false;
    std::optional<Duration> pingSentAt_;
    int missedPongs_ = 0;
    int resumePingTimeouts_ = 0;
    qint64 latencyMs_ = 0;
};

} // namespace jorvex
