/*
 * Orders version strings by splitting each into a list of numbers and a build number, and composes
 * the running version and the update page's address from the build information.
 */
#include "core/utils/AppVersion.h"

#include "core/utils/BuildInfo.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

/// The numbers without their trailing zeros, so that 1.2 equals 1.2.0, and the build.
std::pair<std::vector<qint64>, qint64> parse(const QString& version)
{
    static const QRegularExpression digits("[0-9]+");
    std::vector<qint64> numbers;
    // Each run of digits counts as a number, so "1.10.0" gives {1, 10} and "1.2-rc3" gives {1, 2,
    // 3}.
    for (const auto& run : digits.globalMatch(version.section('+', 0, 0)))
        numbers.push_back(run.captured().toLongLong());
    while (!numbers.empty() && numbers.back() == 0)
        numbers.pop_back();
    return {numbers, version.section('+', 1).trimmed().toLongLong()};
}

} // namespace

QString runningVersion()
{
    const auto build = buildInfo::buildNumber().trimmed();
    return build.isEmpty() ? buildInfo::version() : buildInfo::version() + '+' + build;
}

int compareAppVersionOrder(const QString& left, const QString& right)
{
    // The pair compares its number lists first, so 2.4.1+90 is older than 2.4.2+1; the build
    // decides only between equal lists.
    const auto order = parse(left) <=> parse(right);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

QString appUpdateAddress()
{
    return buildInfo::siteOrigin() + "/#windows";
}

} // namespace jorvex
