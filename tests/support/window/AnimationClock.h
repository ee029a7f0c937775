#pragma once

#include "core/async/Clock.h"

#include <QAnimationDriver>
#include <QTimer>

namespace jorvex {

/// Drives Qt Quick's animations from the Clock, so that a test has one time: advancing the Clock moves every
/// animation as far, and a frozen Clock holds them. While a test waits for the window to come to rest, the
/// animations may run ahead of the Clock, a frame at a time, however fast or slow the machine is.
class AnimationClock : public QAnimationDriver {
public:
    /// The one driver of the thread, installed on first use.
    static AnimationClock& instance();

    /// Since the driver started, as Qt expects.
    qint64 elapsed() const override { return (now() - origin_).count(); }

    /// Brings the animations to the Clock's present.
    void catchUp()
    {
        if (isRunning())
            advance();
    }
    /// Moves the animations one frame further.
    void step();

    static constexpr Duration frame = 16ms;

protected:
    void start() override;
    void stop() override;

private:
    AnimationClock();
    Duration now() const { return Clock::elapsed() + lead_; }

    Duration lead_{};
    Duration origin_{};
    QTimer ticks_;
};

} // namespace jorvex
