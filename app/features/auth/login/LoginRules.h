#pragma once

#include <QString>

namespace jorvex {

inline constexpr int shortestLoginName = 3;
inline constexpr int shortestPassword = 6;
inline constexpr int longestPassword = 20;
inline constexpr int shortestSmsCode = 4;

QString passwordMismatchText();

/// The text key of the first thing that is wrong with the sign-in form; empty when it may be sent.
QString loginFormProblem(bool agreed, const QString& username, const QString& password);

} // namespace jorvex
