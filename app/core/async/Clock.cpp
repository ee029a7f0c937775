/*
 * Keeps the timers in one map ordered by due time and lets a single QTimer wake the event loop for
 * the earliest. Timer and Clock only forward to the one Schedule, whose time is a running or
 * frozen base plus what advance() has skipped. Both the event loop, through fireDue(), and
 * advance() end in fireNext().
 */
#include "core/async/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <map>

namespace jorvex {

/// All running timers by due time, behind one system timer.
class Schedule {
public:
    static Schedule& instance()
    {
        // Never destroyed: timers in other static objects may stop after it would be.
        static auto* schedule = new Schedule;
        return *schedule;
    }

    Duration elapsed() const { return skipped_ + frozenAt_.value_or(Duration(running_.elapsed())); }

    qint64 nowMs() const
    {
        // Frozen, the offset is the wall time at elapsed zero; running, it is the distance from
        // the system's time.
        return frozenAt_ ? wallOffset_ + elapsed().count()
                         : wallOffset_ + QDateTime::currentMSecsSinceEpoch();
    }

    void add(Timer& timer, Duration wait)
    {
        // The sequence number keeps keys unique and fires timers due at the same moment in the
        // order they were added.
        timer.slot_ = {elapsed() + std::max(wait, 0ms), ++sequence_};
        timers_.emplace(*timer.slot_, &timer);
        arm();
    }

    void remove(Timer& timer)
    {
        if (timer.slot_)
            timers_.erase(*std::exchange(timer.slot_, std::nullopt));
    }

    void advance(Duration distance)
    {
        const auto target = elapsed() + distance;
        const auto wallTarget = nowMs() + distance.count();
        runPostedWork();
        // Time stops at each due moment, so callbacks see it: on a frozen clock, advancing 10 s
        // fires a 4 s period at 4 and 8.
        while (!timers_.empty() && nextDue() <= target) {
            skipTo(nextDue());
            fireNext();
            runPostedWork();
        }
        skipTo(target);
        // A running clock's time is the wall's, whose milliseconds turn over at other moments than the
        // elapsed timer's: the distance skipped on the timer can leave the wall a millisecond short.
        if (!frozenAt_)
            wallOffset_ += std::max<qint64>(wallTarget - nowMs(), 0);
        arm();
    }

    void freeze(const QDateTime& at)
    {
        frozenAt_ = elapsed() - skipped_;
        wallOffset_ = at.toMSecsSinceEpoch() - elapsed().count();
    }

    void reset()
    {
        // Must be read before frozenAt_ is cleared, so that elapsed() goes on without a jump:
        // frozen at 5000 with 9000 on the running timer, skipped_ becomes -4000.
        skipped_ = elapsed() - Duration(running_.elapsed());
        frozenAt_.reset();
        wallOffset_ = 0;
        arm();
    }

private:
    Schedule() { running_.start(); }

    Duration nextDue() const { return timers_.begin()->first.first; }

    void skipTo(Duration moment)
    {
        const auto distance = std::max(moment - elapsed(), 0ms);
        skipped_ += distance;
        if (!frozenAt_)
            wallOffset_ += distance.count();
    }

    /// Lets woken coroutines reach their next wait, which may be a timer that is due on the way.
    static void runPostedWork()
    {
        for (int turn = 0; turn < 16; ++turn)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    void fireNext()
    {
        auto& timer = *timers_.begin()->second;
        remove(timer);
        // The callback may destroy or restart its timer.
        const auto callback = timer.period_ ? timer.callback_ : std::exchange(timer.callback_, nullptr);
        // Added again before the callback runs, so that the callback can still stop it.
        if (timer.period_)
            add(timer, *timer.period_);
        try {
            callback();
        } catch (const std::exception& error) {
            qCritical("[Uncaught] %s", error.what());
        }
    }

    void fireDue()
    {
        // A timer added during this pass has a higher sequence number and waits for the next one,
        // so a zero wait that restarts itself cannot hold up the event loop.
        const Timer::Slot limit{elapsed(), sequence_};
        while (!timers_.empty() && timers_.begin()->first <= limit)
            fireNext();
        arm();
    }

    void arm()
    {
        if (timers_.empty() || !QCoreApplication::instance())
            return;
        // A longer wait takes several wake-ups: for 30 h, the one at 24 h finds nothing due and
        // arms the remaining 6 h.
        const auto wait = std::clamp<Duration>(nextDue() - elapsed(), 0ms, 24h);
        if (frozenAt_ && wait > 0ms)
            return;
        if (!wakeUp_) {
            wakeUp_ = new QTimer(QCoreApplication::instance());
            wakeUp_->setSingleShot(true);
            wakeUp_->setTimerType(Qt::PreciseTimer);
            wakeUp_->callOnTimeout([this] { fireDue(); });
        }
        wakeUp_->start(wait);
    }

    QElapsedTimer running_;
    std::optional<Duration> frozenAt_;
    Duration skipped_{};
    qint64 wallOffset_ = 0;
    quint64 sequence_ = 0;
    std::map<Timer::Slot, Timer*> timers_;
    QPointer<QTimer> wakeUp_;
};

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

qint64 Clock::nowMs()
{
    return Schedule::instance().nowMs();
}

Duration Clock::elapsed()
{
    return Schedule::instance().elapsed();
}

void Clock::advance(Duration distance)
{
    Schedule::instance().advance(distance);
}

void Clock::freeze(const QDateTime& at)
{
    Schedule::instance().freeze(at);
}

void Clock::reset()
{
    Schedule::instance().reset();
}

void Timer::once(Duration wait, std::function<void()> callback)
{
    stop();
    callback_ = std::move(callback);
    Schedule::instance().add(*this, wait);
}

void Timer::every(Duration period, std::function<void()> callback)
{
    // A period of zero would stay due at the same moment, and advance() on a frozen clock would
    // never get past it.
    period = std::max(period, 1ms);
    once(period, std::move(callback));
    // Set last, because once() calls stop(), which clears it.
    period_ = period;
}

void Timer::stop()
{
    Schedule::instance().remove(*this);
    period_.reset();
    callback_ = nullptr;
}

} // namespace jorvex
