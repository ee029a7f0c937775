/*
 * Resolves one function from a library at a path built from the executable's folder, not found
 * through the system's search path.
 */
#include "core/platform/DataLibrary.h"

#include "core/utils/Log.h"

#include <QCoreApplication>
#include <QLibrary>

namespace jorvex {

QFunctionPointer resolveInDataLibrary(const QString& library, const char* symbol)
{
    // Destroying this object does not unload the library, so the function returned stays callable.
    QLibrary file(QCoreApplication::applicationDirPath() + "/data/" + library + ".so");
    const auto function = file.resolve(symbol);
    if (!function)
        logLine("App") << file.errorString();
    return function;
}

} // namespace jorvex
