#pragma once

#include "core/async/Clock.h"

namespace jorvex {

/// Tries something again after a wait that doubles with every failure in a row.
class Backoff {
public:
    static constexpr Duration firstWait = 2s;
    static constexpr Duration longestWait = 60s;

    void retry(std::function<void()> attempt)
    {
        timer_.once(wait_, std::move(attempt));
        wait_ = std::min(wait_ * 2, longestWait);
    }

    void reset()
    {
        timer_.stop();
        wait_ = firstWait;
    }

private:
    Timer timer_;
    Duration wait_ = firstWait;
};

} // namespace jorvex
