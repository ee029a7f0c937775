#include "support/window/AnimationClock.h"

namespace jorvex {

AnimationClock& AnimationClock::instance()
{
    // Never destroyed: the thread's animation timer keeps a pointer to it until the process ends.
    static auto* clock = [] {
        auto* driver = new AnimationClock;
        driver->install();
        return driver;
    }();
    return *clock;
}

AnimationClock::AnimationClock()
{
    // While the Clock runs with the time of day, so do the animations, at a display's pace.
    ticks_.setTimerType(Qt::PreciseTimer);
    ticks_.setInterval(frame);
    ticks_.callOnTimeout([this] { advance(); });
}

void AnimationClock::step()
{
    lead_ += frame;
    advance();
}

void AnimationClock::start()
{
    origin_ = now();
    QAnimationDriver::start();
    ticks_.start();
}

void AnimationClock::stop()
{
    ticks_.stop();
    QAnimationDriver::stop();
}

} // namespace jorvex
