/*
 * Runs at most one socket link at a time and decides when the next one is tried. Each new attempt
 * goes through startAttempt, and a link that ends leads to scheduleReconnect, which arms the
 * single retry timer. Both begin with drop, so neither an old link nor a pending retry survives
 * beside the new one. A successful opening clears the back-off, and the signals then tell the
 * other parts in a fixed order.
 */
#include "core/services/socket/SocketConnection.h"

#include "core/utils/Log.h"

#include <QRandomGenerator>

namespace jorvex {
namespace {

constexpr Duration firstHandshakeLimit = 9s;
constexpr Duration reconnectHandshakeLimit = 6s;
constexpr Duration freshConnectionWindow = 6s;
constexpr Duration monitorWait = 45s;
constexpr int maxReconnectAttempts = 30;
constexpr int longestBackOffSeconds = 60;
constexpr Duration tokenRefusalPause = 1min;

bool isWithinWindow(std::optional<Duration> time, Duration window)
{
    return time && Clock::elapsed() - *time < window;
}

} // namespace

void SocketConnection::open(const QString& token, bool isReconnectAttempt)
{
    logLine("WS") << "connect() called, current state:" << toString(state_);
    // Must be compared before token_ is overwritten below.
    const bool changed = token != token_;
    if (link_ && !changed) {
        logLine("WS") << (isConnected() ? "Already connected" : "Connection in progress, waiting...");
        return;
    }
    if (link_)
        logLine("WS") << "Credentials changed, replacing active transport";
    token_ = token;
    tokenCleared_ = false;
    // A new token after an earlier connection counts as a reconnect: it gets the shorter handshake
    // limit, and reconnected is emitted once it opens.
    startAttempt(isReconnectAttempt || state_ == WSConnectionState::reconnecting ||
                 (changed && hasConnectedOnce()));
}

void SocketConnection::closeAndClearToken()
{
    token_.clear();
    tokenCleared_ = true;
    // Makes hasConnectedOnce false again, so the next sign-in counts as a first connection.
    connectedAt_.reset();
    lastForceReconnectAt_.reset();
    lastTokenRefusalAt_.reset();
    resetBackOff();
    drop();
    logLine("WS") << "Disconnected (clearToken=true)";
    setState(WSConnectionState::disconnected);
}

void SocketConnection::retryNow()
{
    resetBackOff();
    open(token_, true);
}

void SocketConnection::forceReconnect(QString token)
{
    token_ = std::move(token);
    tokenCleared_ = false;
    resetBackOff();
    startAttempt(true);
}

void SocketConnection::forceReconnectIfAllowed(const QString& reason, Duration minInterval)
{
    if (!hasToken())
        return;
    const auto skip = [&](const char* why) {
        logLine("WS") << "Skip force reconnect (" + reason + ")," << why;
    };
    if (isAttempting())
        return skip("connect in progress");
    // With the usual 12 s, a second call 5 s after the last forced reconnect is skipped. So is a
    // call within 6 s of a connection opening.
    if (isWithinWindow(lastForceReconnectAt_, minInterval) ||
        (isConnected() && isWithinWindow(connectedAt_, freshConnectionWindow)))
        return skip("within cooldown");

    lastForceReconnectAt_ = Clock::elapsed();
    logLine("WS") << "Force reconnect:" << reason;
    forceReconnect(token_);
}

void SocketConnection::enterReconnectMode()
{
    // When a wait is already running without a link, scheduling again would restart it and use up
    // another attempt.
    if (hasToken() && (link_ || state_ != WSConnectionState::reconnecting))
        scheduleReconnect();
}

void SocketConnection::startAttempt(bool reconnect)
{
    drop();
    link_ = std::make_unique<SocketLink>(socketAddress(token_),
                                         reconnect ? reconnectHandshakeLimit : firstHandshakeLimit);
    connect(link_.get(), &SocketLink::opened, this, [this, reconnect] { onOpened(reconnect); });
    connect(link_.get(), &SocketLink::textReceived, this, &SocketConnection::textReceived);
    connect(link_.get(), &SocketLink::ended, this, &SocketConnection::onEnded);
    setState(reconnect ? WSConnectionState::reconnecting : WSConnectionState::connecting);
}

void SocketConnection::onOpened(bool reconnect)
{
    logLine("WS") << "Connected successfully";
    // Set directly instead of through setState, so that slots of opened already see isConnected()
    // as true while stateChanged still comes after them.
    state_ = WSConnectionState::connected;
    connectedAt_ = Clock::elapsed();
    lastTokenRefusalAt_.reset();
    resetBackOff();
    emit opened();
    emit stateChanged(state_);
    // A slot of the two signals above may have closed or replaced the socket, so the state is
    // checked again.
    if (reconnect && isConnected())
        emit reconnected();
}

void SocketConnection::drop()
{
    retryTimer_.stop();
    link_.reset();
    emit dropped();
}

void SocketConnection::onEnded(bool refused)
{
    // Comes before tokenRefused, so that a slot which answers with a new token replaces this wait.
    // In the reverse order, the drop in here would destroy the attempt just started.
    scheduleReconnect();
    if (!refused || isWithinWindow(lastTokenRefusalAt_, tokenRefusalPause))
        return;
    lastTokenRefusalAt_ = Clock::elapsed();
    emit tokenRefused(token_);
}

void SocketConnection::scheduleReconnect()
{
    drop();
    if (reconnectAttempts_ >= maxReconnectAttempts) {
        logLine("WS") << "Max reconnect attempts reached, switching to monitor mode";
        // retryNow sets the count back to zero, so each look by the monitor begins a full new
        // series of attempts.
        retryTimer_.once(monitorWait, [this] {
            logLine("WS") << "Reconnect monitor: attempting reconnect...";
            retryNow();
        });
        setState(WSConnectionState::disconnected);
        return;
    }

    // Doubles from 1 s: 1, 2, 4, 8, 16, 32, then 60 in place of 64. The check above keeps the
    // shift at 29 or less, within the range of int.
    const int base = std::min(1 << reconnectAttempts_, longestBackOffSeconds);
    const int longestJitter = reconnectAttempts_ < 2 ? 1 : 4;
    // The bound is exclusive, hence the + 1. The first two waits gain 0 or 1 s and later ones 0 to
    // 4 s, so the fourth lasts 8 to 12 s.
    const int jitter = QRandomGenerator::global()->bounded(longestJitter + 1);
    ++reconnectAttempts_;
    logLine("WS") << QString("Reconnecting in %1s (attempt %2, base=%3s, jitter=+%4s)")
                         .arg(base + jitter)
                         .arg(reconnectAttempts_)
                         .arg(base)
                         .arg(jitter);
    retryTimer_.once(std::chrono::seconds(base + jitter), [this] { open(token_, true); });
    setState(WSConnectionState::reconnecting);
}

void SocketConnection::setState(WSConnectionState state)
{
    // Repeated failures while already reconnecting are not announced again.
    if (std::exchange(state_, state) != state)
        emit stateChanged(state);
}

} // namespace jorvex
