/*
 * Works out the whole seconds left of a countdown from the shared clock, and sets a timer for the
 * next drop while it is running.
 */
#include "features/chat/bubbles/CountdownTicker.h"

namespace jorvex {

CountdownTicker::CountdownTicker(QObject* parent) : QObject(parent)
{
    connect(clock_.get(), &CountdownClock::changed, this, &CountdownTicker::update);
    connect(this, &CountdownTicker::inputsChanged, this, [this] {
        countdown_ = ChatCountdown::tryParse(text_).value_or(ChatCountdown());
        update();
    });
}

void CountdownTicker::update()
{
    tick_.stop();
    if (!clock_)
        return;
    const Duration remaining(clock_->now().msecsTo(start_.addSecs(countdown_.seconds)));
    const auto left = std::clamp(std::chrono::ceil<std::chrono::seconds>(remaining), 0s,
                                 std::chrono::seconds(countdown_.seconds));
    secondsLeft_ = int(left.count());
    // Waits for the next whole second: with 7300 ms left it shows 8 and wakes after 300 ms. Before
    // the start, 13 s ahead of the end of a 10 s countdown, it shows 10 and wakes after 4 s.
    if (left > 0s && running_)
        tick_.once(remaining - (left - 1s), [this] { update(); });
    emit changed();
}

} // namespace jorvex
