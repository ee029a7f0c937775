#pragma once

#include <QString>

namespace jorvex {

/// The text key of the first thing that is wrong with the sign-in form; empty when it may be sent.
QString loginFormProblem(bool agreed, const QString& username, const QString& password);

} // namespace jorvex
