#pragma once

#include <atomic>

namespace jorvex {

/// One piece of work under way on another thread or on the network, counted for the process while it
/// lives. Whoever moves the Clock by hand waits until none is left, so that results arrive at the same
/// moment of the Clock on a fast machine and on a slow one.
class UnderWay {
public:
    UnderWay() { ++count(); }
    ~UnderWay() { --count(); }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;

    static int now() { return count().load(); }

private:
    static std::atomic<int>& count()
    {
        static std::atomic<int> value = 0;
        return value;
    }
};

} // namespace jorvex
