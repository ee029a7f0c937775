#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <malloc.h>

// How much memory a process holds, read from what the kernel says of it.
namespace jorvex {

/// The address sanitizer holds on to what is freed for a while, so memory tells nothing under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool memoryTells = false;
#elif defined(__has_feature)
inline constexpr bool memoryTells = !__has_feature(address_sanitizer);
#else
inline constexpr bool memoryTells = true;
#endif

/// A field of /proc/self/<file> that is counted in KiB, in MiB.
inline double memoryMiB(const QString& file, const QString& field)
{
    QFile status("/proc/self/" + file);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    return QRegularExpression("\n" + field + R"(:\s*(\d+))").match(status.readAll()).captured(1).toDouble() /
           1024;
}

/// The memory that the program holds itself: its resident anonymous and shared-memory pages, which grow with
/// whatever it keeps. Its share of the libraries' pages (PSS) is no measure of growth: it rises and falls by
/// tens of MiB as other programs that map the same libraries start and end.
inline double ownMiB()
{
    return memoryMiB("status", "RssAnon") + memoryMiB("status", "RssShmem");
}

/// The program's own memory once the allocator has given back the pages that it keeps free. It keeps freed
/// pages for reuse and returns them when it sees fit, which moved the resident size by up to 8 MiB between
/// two moments of the same state; what stays after it is asked to return them is what the program holds.
inline double trimmedOwnMiB()
{
    ::malloc_trim(0);
    return ownMiB();
}

} // namespace jorvex
