#pragma once

#include "domain/chat/messages/timeline/Timeline.h"

namespace jorvex {

/// Counts down the burn-after-read rows of an open conversation and erases each at its end. The timeline
/// records every second, so a countdown that this object's end interrupts resumes at the next opening.
class BurnTimers : public QObject {
public:
    explicit BurnTimers(Timeline& timeline);

    /// Unlocks a received row that is locked; yields the seconds that its countdown starts from.
    std::optional<int> reveal(const QString& id);

private:
    int startBurnCountdown(const MessageItem& row);
    void tick(QString id);

    Timeline& timeline_;
    std::map<QString, Timer> timers_;
};

} // namespace jorvex
