/*
 * Watches an open connection by sending pings and timing the answers. Regular pings may be missed
 * a few times before the socket is replaced, while a resume ping gets one retry, and only if a
 * separate HTTP probe reaches the API host. A pong or a dropped connection clears all pending
 * deadlines and counts. Reconnects are requested through forceReconnectIfAllowed, so the
 * connection's own cooldown can still turn them down.
 */
#include "core/services/socket/SocketKeepAlive.h"

#include "core/network/ApiConfig.h"
#include "core/network/HttpTransport.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr Duration pingPeriod = 25s;
constexpr Duration backgroundPingPeriod = 15s;
// Has to stay below pingPeriod, because each regular ping sets pongTimer_ anew and a longer limit
// would never run out.
constexpr Duration pongLimit = 10s;
constexpr Duration resumePongLimit = 8s;
constexpr Duration resumeRetryWait = 2s;
constexpr Duration probeLimit = 4s;
constexpr int maxMissedPongs = 3;

} // namespace

SocketKeepAlive::SocketKeepAlive(SocketConnection& connection, std::function<void()> sendPing)
    : connection_(connection), sendPing_(std::move(sendPing))
{
    connect(&connection, &SocketConnection::opened, this, &SocketKeepAlive::startPing);
    connect(&connection, &SocketConnection::dropped, this, [this] {
        pingTimer_.stop();
        pingSentAt_.reset();
        reset();
    });
}

void SocketKeepAlive::startPing()
{
    missedPongs_ = 0;
    pingTimer_.every(pingPeriod,
                     [this] { sendPingWithDeadline(pongLimit, [this] { handlePongTimeout(); }); });
}

void SocketKeepAlive::startBackgroundPing()
{
    // Shares its timer with startPing, so one mode takes the place of the other. These pings set
    // no deadline, so a missing answer to them is not counted.
    pingTimer_.every(backgroundPingPeriod, sendPing_);
}

void SocketKeepAlive::sendResumePing()
{
    // awaitingPong_ implies that pingSentAt_ is set. A ping sent 5 s ago keeps its own deadline,
    // while one sent 9 s ago is superseded by a new one.
    if (awaitingPong_ && Clock::elapsed() - *pingSentAt_ < resumePongLimit)
        logLine("WS") << "Resume ping skipped, ping already in flight";
    else
        sendPingWithDeadline(resumePongLimit, [this] { handleResumePingTimeout(); });
}

Task<> SocketKeepAlive::verifyTransportAfterConnectivityChange()
{
    const bool reachable = co_await quickProbeApiReachable();
    // The connection may have gone during the probe, in which case there is nothing left to
    // verify.
    if (!connection_.isConnected())
        co_return;
    if (reachable) {
        sendResumePing();
    } else {
        logLine("WS") << "API host unreachable while WS still connected -> force reconnect";
        connection_.forceReconnectIfAllowed("api probe failed after connectivity change");
    }
}

void SocketKeepAlive::onPong()
{
    // Leaves pingSentAt_ alone, which is still needed for the latency below.
    reset();
    if (pingSentAt_) {
        // Clearing the time keeps a second pong from being measured against the same ping.
        latencyMs_ = (Clock::elapsed() - *std::exchange(pingSentAt_, std::nullopt)).count();
        emit latencyChanged();
    }
}

void SocketKeepAlive::sendPingWithDeadline(Duration limit, std::function<void()> onTimeout)
{
    // All of this is in place before the ping goes out, so an answer finds the state it has to
    // clear.
    awaitingPong_ = true;
    pingSentAt_ = Clock::elapsed();
    pongTimer_.once(limit, std::move(onTimeout));
    sendPing_();
}

void SocketKeepAlive::handlePongTimeout()
{
    logLine("WS") << QString("Pong timeout (count: %1/%2)").arg(++missedPongs_).arg(maxMissedPongs);
    // With unanswered pings at 0, 25 and 50 s, the timeouts fall at 10, 35 and 60 s, and the last
    // one asks for the reconnect.
    if (missedPongs_ < maxMissedPongs)
        return;
    logLine("WS") << "Too many pong timeouts, reconnecting...";
    missedPongs_ = 0;
    connection_.forceReconnectIfAllowed("pong timeout limit reached");
}

Task<> SocketKeepAlive::handleResumePingTimeout()
{
    // The first timeout sees 0 and goes on to the probe; a second one, with no pong or drop in
    // between, sees 1 and reconnects.
    if (resumePingTimeouts_++ > 0) {
        logLine("WS") << "Resume ping timed out twice, reconnecting";
        resumePingTimeouts_ = 0;
        connection_.forceReconnectIfAllowed("resume ping timed out twice");
        co_return;
    }

    logLine("WS") << "Resume ping timed out once, retrying before reconnect";
    const bool reachable = co_await quickProbeApiReachable();
    // A pong or a drop during the probe has cleared the flag, and a retry or reconnect would then
    // be pointless.
    if (!awaitingPong_)
        co_return;
    if (reachable) {
        resumeRetryTimer_.once(resumeRetryWait, [this] { sendResumePing(); });
    } else {
        resumePingTimeouts_ = 0;
        connection_.forceReconnectIfAllowed("resume ping timeout and api probe failed");
    }
}

Task<bool> SocketKeepAlive::quickProbeApiReachable()
{
    // A pool of its own: a connection made before the network changed would prove nothing.
    HttpTransport transport;
    const auto result = co_await transport.send(
        {.url = ApiConfig::origin() + '/', .connectTimeout = probeLimit, .receiveTimeout = probeLimit});
    if (result.failure)
        logLine("WS") << "quick API probe failed: failure kind" << int(*result.failure);
    else
        logLine("WS") << "API host answered the probe";
    co_return !result.failure;
}

// Does not touch pingTimer_, so after a pong the regular pings go on at their own pace.
void SocketKeepAlive::reset()
{
    pongTimer_.stop();
    resumeRetryTimer_.stop();
    awaitingPong_ = false;
    missedPongs_ = 0;
    resumePingTimeouts_ = 0;
}

} // namespace jorvex
