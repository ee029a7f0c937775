/*
 * Estimates how far the server's clock is from the local one. ping notes when a request left, and
 * the matching pong turns the server's time into an offset, which stays in use until a later
 * sample replaces it.
 */
#include "core/services/socket/ServerTime.h"

namespace jorvex {
namespace {

constexpr Duration sampleLifetime = 10s;
constexpr Duration longestRoundTrip = 4s;
// September 2001 and the start of the year 2100.
constexpr qint64 earliestPlausibleMs = 1'000'000'000'000;
constexpr qint64 latestPlausibleMs = 4'102'444'800'000;

} // namespace

bool ServerTime::fresh(const QDateTime& at) const
{
    return sampledAt_ && at >= *sampledAt_ && Duration(sampledAt_->msecsTo(at)) < sampleLifetime;
}

void ServerTime::ping(qint64 seq, const QDateTime& sentAt)
{
    pingSeq_ = seq;
    pingSentAt_ = sentAt;
}

void ServerTime::pong(std::optional<qint64> seq, const Json& serverTime, const QDateTime& receivedAt)
{
    const auto serverMs = serverTime.tryInteger().value_or(0);
    // A server time that is not an integer counts as 0 and so fails the range check.
    if (!pingSentAt_ || seq != pingSeq_ || serverMs < earliestPlausibleMs || serverMs > latestPlausibleMs)
        return;

    // Uses the ping up, so a repeated pong is ignored, even if this one is rejected below.
    const auto sentAt = *std::exchange(pingSentAt_, std::nullopt);
    const Duration roundTrip(sentAt.msecsTo(receivedAt));
    if (roundTrip < 0ms || roundTrip > longestRoundTrip)
        return;

    // Takes the server to have read its clock halfway through the trip. Sent at T and answered
    // after 200 ms with T + 5100, the offset is 5100 - 100 = 5000 ms.
    offset_ = Duration(serverMs - sentAt.toMSecsSinceEpoch()) - roundTrip / 2;
    sampledAt_ = receivedAt;
    emit changed();
}

} // namespace jorvex
