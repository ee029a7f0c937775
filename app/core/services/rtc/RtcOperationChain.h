#pragma once

#include "core/async/Task.h"

#include <QObject>

#include <functional>

namespace jorvex {

/// Ends when the task ends, whether it succeeded or failed.
Task<> ignoringFailure(Task<> task);

/// Runs an engine's operations one after another in the order they were asked for. A step that fails
/// fails its own caller only; the next step runs all the same.
class RtcOperationChain : public QObject {
public:
    /// Runs the step once every step before it has ended.
    Task<> then(std::function<Task<>()> step);
    /// Ends once every step asked for so far has ended, however each ended.
    const Task<>& tail() const { return tail_; }

private:
    Task<> runAfter(Task<> previous, std::function<Task<>()> step);

    Task<> tail_ = readyTask();
};

} // namespace jorvex
