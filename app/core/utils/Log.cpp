/*
 * Writes log lines tagged with their component, and turns a failing step's exception into such a
 * line.
 */
#include "core/utils/Log.h"

#include <QLoggingCategory>

namespace jorvex {
namespace {

Q_LOGGING_CATEGORY(category, "jorvex")

} // namespace

QDebug logLine(const char* component)
{
    return QMessageLogger().info(category).noquote() << QStringLiteral("[%1]").arg(component);
}

bool guarded(const char* component, const QString& name, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        // Only std::exception and its descendants end here; anything else thrown reaches the
        // caller.
        logLine(component) << name << "error:" << error.what();
        return false;
    }
}

} // namespace jorvex
