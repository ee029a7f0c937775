#pragma once

#include <QDebug>

#include <functional>

namespace jorvex {

/// One line of the debug log: `logLine("API") << "Retrying" << attempt` writes "[API] Retrying 2". A line
/// never carries a token, a code, a password, a query string or the body of a message.
QDebug logLine(const char* component);

/// Runs a step whose failure must not stop what follows. An exception is logged as
/// "[component] name error: ..."; the result tells whether there was none.
bool guarded(const char* component, const QString& name, const std::function<void()>& step);

} // namespace jorvex
