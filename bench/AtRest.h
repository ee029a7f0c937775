#pragma once

#include "bench/Measuring.h"
#include "core/async/Clock.h"
#include "support/Testing.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <malloc.h>

// How the programs that work the whole application wait, and read the memory that it holds.
namespace jorvex::bench {

/// Runs the event loop for a while of real time.
inline void rest(Duration time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Waits for the condition; a figure without it would mean nothing, so the program ends.
inline void insist(const std::function<bool()>& condition, const char* what, Duration limit = 2min)
{
    if (!waitUntil(condition, limit))
        qFatal("Gave up waiting for %s", what);
}

inline double memoryMiB(const QString& file, const QString& field)
{
    QFile status("/proc/self/" + file);
    status.open(QIODevice::ReadOnly);
    return QRegularExpression("\n" + field + R"(:\s*(\d+))").match(status.readAll()).captured(1).toDouble() /
           1024;
}

inline double pssMiB()
{
    return memoryMiB("smaps_rollup", "Pss");
}

/// The memory that the program holds itself: its resident anonymous and shared-memory pages, which grow with
/// whatever it keeps. Its share of the libraries' pages (PSS) is no measure of growth: it rises and falls by
/// tens of MiB as other programs that map the same libraries start and end.
inline double ownMiB()
{
    return memoryMiB("status", "RssAnon") + memoryMiB("status", "RssShmem");
}

/// Resident memory as a leak grows it, taken at rest. The allocator keeps freed pages for reuse and gives
/// them back when it sees fit, which moved the resident size by up to 8 MiB between two moments of the same
/// state; so it is asked to give them back first. What stays is what the program holds. Also reports the
/// resident size before that, under the given name.
inline double settledMiB(const char* residentName)
{
    report(residentName, memoryMiB("status", "VmRSS"));
    ::malloc_trim(0);
    return ownMiB();
}

} // namespace jorvex::bench
