#pragma once

#include "core/async/Await.h"

#include <QThreadPool>

namespace jorvex {

/// Runs disk work off the UI thread, one job at a time in the order of the calls. The jobs may use the
/// worker's owner, provided that its destructor calls finish().
class SerialWorker {
public:
    SerialWorker() { thread_.setMaxThreadCount(1); }

    template <class Work>
    auto run(Work work)
    {
        return inBackground(std::move(work), &thread_);
    }

    /// Blocks until every job has run.
    void finish() { thread_.waitForDone(); }

private:
    QThreadPool thread_;
};

} // namespace jorvex
