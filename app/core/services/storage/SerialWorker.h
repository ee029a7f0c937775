#pragma once

#include "core/async/Await.h"

#include <QThreadPool>

namespace jorvex {

/// Runs disk work off the UI thread, one job at a time in the order of the calls. Destroying it waits for
/// the jobs, so they may use whatever outlives the worker.
class SerialWorker {
public:
    SerialWorker() { thread_.setMaxThreadCount(1); }

    template <class Work>
    auto run(Work work)
    {
        return inBackground(std::move(work), &thread_);
    }

private:
    QThreadPool thread_;
};

} // namespace jorvex
