/*
 * Keeps one repeating one-second timer per revealed message, found by message id. A countdown
 * begins through reveal or the timeline's burnDue signal, and tick writes each remaining second
 * into the row until it erases the row. The remaining time lives in the timeline alone, so a timer
 * holds nothing but the id.
 */
#include "domain/chat/messages/sync/BurnTimers.h"

namespace jorvex {
namespace {

constexpr int defaultBurnSeconds = 10;

RowEdit countdownAt(int seconds)
{
    return [seconds](MessageItem& row) {
        row.burnLocked = false;
        row.burnCountdownSeconds = seconds;
    };
}

} // namespace

BurnTimers::BurnTimers(Timeline& timeline) : timeline_(timeline)
{
    connect(&timeline_, &Timeline::burnDue, this, [this](const QString& id) {
        // A row whose timer already runs is left alone, so a repeated signal does not start its
        // countdown again.
        if (const auto* row = timeline_.find(id); row && !timers_.contains(id))
            startBurnCountdown(*row);
    });
}

std::optional<int> BurnTimers::reveal(const QString& id)
{
    const auto* row = timeline_.find(id);
    if (!row || !row->burnAfterRead || !row->burnLocked || row->isOutgoing)
        return std::nullopt;
    return startBurnCountdown(*row);
}

int BurnTimers::startBurnCountdown(const MessageItem& row)
{
    const auto id = row.id;
    const int fullLength = row.burnAfterSeconds > 0 ? row.burnAfterSeconds : defaultBurnSeconds;
    // A stored countdown wins over the full length: a row with 4 of 30 seconds left resumes at 4,
    // and a row with neither value set starts at 10.
    const int seconds = row.burnCountdownSeconds > 0 ? row.burnCountdownSeconds : fullLength;
    timers_[id].every(1s, [this, id] { tick(id); });
    timeline_.update(id, countdownAt(seconds));
    return seconds;
}

// The id is a copy, because erasing the timer below can destroy the callback that holds the
// original.
void BurnTimers::tick(QString id)
{
    const auto* row = timeline_.find(id);
    const int secondsLeft = row ? row->burnCountdownSeconds : 0;
    // From 3 the row goes to 2, then 1, and the next tick erases it, so a countdown of 0 is never
    // written.
    if (secondsLeft > 1) {
        timeline_.update(id, countdownAt(secondsLeft - 1));
        return;
    }
    timers_.erase(id);
    // At 0 the row was removed or revoked meanwhile.
    if (secondsLeft == 1)
        timeline_.erase(id);
}

} // namespace jorvex
