#pragma once

#include "support/OwnMemory.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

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

/// Runs `round` `warm` times, as the allocator and the toolkit keep what they made for the first ones, then
/// `rounds` more, and checks that these leave the open files and the threads as they found them and, where
/// memory tells, keep less than 1 MiB. `what` names a round in the messages, as in "a write".
inline void expectRoundsHoldNothing(int warm, int rounds, const std::function<void(int)>& round,
                                    const char* what)
{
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
