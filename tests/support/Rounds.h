#pragma once

#include "support/OwnMemory.h"

#include <QDir>
#include <QEventLoop>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// What a process holds open, read from what the kernel lists of it.
namespace jorvex {

/// The entries of one of the kernel's lists of the process, such as "/proc/self/fd" or "/proc/self/task".
inline int processEntries(const char* folder)
{
    return int(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

inline int openFileCount()
{
    return processEntries("/proc/self/fd");
}
inline int threadCount()
{
    return processEntries("/proc/self/task");
}

/// Holds the toolkit's shared pool at its full size, each thread with its event dispatcher, while it lives.
/// The pool makes a thread when work finds none free and lets it go after half a minute of real time, so that
/// its threads, and the file that each one's dispatcher opens, would count as what a round took or left.
class FullThreadPool {
public:
    FullThreadPool() : pool_(*QThreadPool::globalInstance()), expiry_(pool_.expiryTimeout())
    {
        pool_.setExpiryTimeout(-1);
        const int size = pool_.maxThreadCount();
        struct Turns {
            QSemaphore running, released, ended;
        };
        const auto turns = std::make_shared<Turns>();
        for (int thread = 0; thread < size; ++thread) {
            pool_.start([turns] {
                QEventLoop().processEvents();
                turns->running.release();
                turns->released.acquire();
                turns->ended.release();
            });
        }
        // Each holds its thread until all have begun, so that no two share one.
        const bool full = turns->running.tryAcquire(size, 20'000);
        turns->released.release(size);
        EXPECT_TRUE(full && turns->ended.tryAcquire(size, 20'000)) << "other work held the toolkit's pool";
    }
    ~FullThreadPool() { pool_.setExpiryTimeout(expiry_); }
    FullThreadPool(const FullThreadPool&) = delete;
    FullThreadPool& operator=(const FullThreadPool&) = delete;

private:
    QThreadPool& pool_;
    int expiry_;
};

/// Runs `round` `warm` times, as the allocator and the toolkit keep what they made for the first ones, then
/// `rounds` more, and checks that these leave the open files and the threads as they found them and, where
/// memory tells, keep less than 1 MiB. `what` names a round in the messages, as in "a write".
inline void expectRoundsHoldNothing(int warm, int rounds, const std::function<void(int)>& round,
                                    const char* what)
{
    const FullThreadPool pool;
    for (int number = 0; number < warm; ++number)
        round(number);
    const auto files = openFileCount();
    const auto threads = threadCount();
    const auto memory = trimmedOwnMiB();
    for (int number = warm; number < warm + rounds; ++number)
        round(number);
    EXPECT_EQ(openFileCount(), files) << what << " left a file open";
    EXPECT_EQ(threadCount(), threads);
    if (memoryTells)
        EXPECT_LT(trimmedOwnMiB() - memory, 1.0) << "MiB kept over " << rounds << " rounds of " << what;
}

} // namespace jorvex
