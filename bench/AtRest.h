#pragma once

#include "bench/Measuring.h"
#include "core/async/Clock.h"
#include "core/async/UnderWay.h"
#include "support/OwnMemory.h"
#include "support/Testing.h"

#include <QTimer>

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

inline double pssMiB()
{
    return memoryMiB("smaps_rollup", "Pss");
}

/// Resident memory as a leak grows it, taken at rest with the allocator's free pages given back. Also reports
/// the resident size before that, under the given name.
inline double settledMiB(const QByteArray& residentName)
{
    report(residentName.constData(), memoryMiB("status", "VmRSS"));
    return trimmedOwnMiB();
}

/// The growth of the memory that the program holds itself over repeated openings of a view: from the opening
/// numbered `from` to the last, each taken at rest once `openOnce` has returned and nothing is under way, and
/// after `settle`. Reports the growth as `figure` and the resident size at both ends beside it, as `figure`
/// with "_resident_start" and "_resident_end" before its "_mib".
inline void reportGrowthOverOpenings(int openings, int from, const QByteArray& figure,
                                     const std::function<void(int)>& openOnce,
                                     const std::function<void()>& settle = {}, Duration limit = 2min)
{
    const auto quiet = [] { return UnderWay::now() == 0; };
    const auto named = [&](const char* end) { return QByteArray(figure).replace("_mib", end); };
    double baseline = 0;
    for (int opening = 1; opening <= openings; ++opening) {
        openOnce(opening);
        rest(150ms);
        insist(quiet, "the view's pictures", limit);
        if (opening != from && opening != openings)
            continue;
        if (settle)
            settle();
        rest(1s);
        if (opening == openings)
            report(figure.constData(), settledMiB(named("_resident_end_mib")) - baseline);
        else
            baseline = settledMiB(named("_resident_start_mib"));
    }
}

} // namespace jorvex::bench
