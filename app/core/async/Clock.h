#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

namespace jorvex {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

/// The one source of time. Every "now" and every timer goes through it, so tests can move time by hand.
class Clock {
public:
    /// The local wall-clock time.
    static QDateTime now();
    static qint64 nowMs();
    /// Time since the process started; unlike now() it never goes backwards.
    static Duration elapsed();

    /// For tests: jumps ahead, firing the timers on the way in order.
    static void advance(Duration distance);
    /// For tests: stops time at the given moment; only advance() moves it then.
    static void freeze(const QDateTime& at = now());
    /// For tests: lets time run again and returns to the system's time of day.
    static void reset();
};

/// Calls back on the UI thread after a time on the Clock. It stops when destroyed or started again.
class Timer {
public:
    Timer() = default;
    ~Timer() { stop(); }
    Q_DISABLE_COPY_MOVE(Timer)

    void once(Duration wait, std::function<void()> callback);
    void every(Duration period, std::function<void()> callback);
    void stop();
    bool isActive() const { return slot_.has_value(); }

private:
    friend class Schedule;
    using Slot = std::pair<Duration, quint64>;

    std::optional<Slot> slot_;
    std::optional<Duration> period_;
    std::function<void()> callback_;
};

} // namespace jorvex
