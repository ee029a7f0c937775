#pragma once

#include <QString>

namespace jorvex {

/// A function of a library in the folder "data" beside the executable, which is loaded on this first use so
/// that what it links does not slow the start. Null, with a line in the log, when it cannot be had.
QFunctionPointer resolveInDataLibrary(const QString& library, const char* symbol);

} // namespace jorvex
