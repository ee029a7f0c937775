#pragma once

#include "core/i18n/AppLanguage.h"

#include <QDateTime>

#include <chrono>

namespace jorvex {

/// How one place words the age of something: below which age it is "just now", whether ages of one to four
/// weeks are counted in weeks, whether Chinese puts a blank between the number and its unit, and whether
/// English spells the units out ("5 min ago", "3 hr ago", "2 days ago" rather than "5m ago"), and whether an
/// older date reads "3-7" in every language.
struct RelativeTimeRule {
    std::chrono::minutes justNowBelow{1};
    bool weeks = true;
    bool spacedInChinese = false;
    bool wordedUnits = false;
    bool dashedDate = false;
};

/// "刚刚", "5分钟前", "3h ago", "2w ago", then the month and day ("3月7日", "3/7"). A time in the future is
/// just now. Every step drops the remainder, so 59 minutes and 59 seconds are 59 minutes.
QString relativeTime(const QDateTime& time, const QDateTime& now, const RelativeTimeRule& rule,
                     AppLanguage language = currentLanguage());

} // namespace jorvex
