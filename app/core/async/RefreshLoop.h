#pragma once

#include "core/async/Coordination.h"

namespace jorvex {

/// Runs a fetch one pass at a time. Any number of requests during a pass lead to exactly one more, so the
/// last pass always starts after the last request.
class RefreshLoop : public QObject {
public:
    explicit RefreshLoop(std::function<Task<>()> pass) : pass_(std::move(pass)) {}

    /// Asks for a pass; the task ends when no more are wanted.
    Task<> request();
    /// The end of the passes under way, without asking for another.
    Task<> idle() const { return run_; }
    bool isRunning() const { return !run_.isDone(); }

private:
    Task<> run();

    std::function<Task<>()> pass_;
    Task<> run_ = readyTask();
    bool dirty_ = false;
};

} // namespace jorvex
