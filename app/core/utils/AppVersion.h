#pragma once

#include <QString>

namespace jorvex {

/// The version with its build number, such as "2.4.1+87".
QString runningVersion();

/// -1, 0 or 1 as the left version is older than, equal to or newer than the right one. The numbers before
/// a "+" count first, then the build number after it; what is missing counts as 0.
int compareAppVersionOrder(const QString& left, const QString& right);

/// The page of the product web site that offers the newest version.
QString appUpdateAddress();

} // namespace jorvex
