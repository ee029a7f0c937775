/*
 * Works down from minutes to a date, each step relying on the ones before to have ruled out
 * younger ages; the units count elapsed seconds, not calendar days, so 23:00 to 01:00 the next day
 * is two hours.
 */
#include "core/i18n/RelativeTime.h"

#include "core/i18n/AppLocalizations.h"

namespace jorvex {

QString relativeTime(const QDateTime& time, const QDateTime& now, const RelativeTimeRule& rule,
                     AppLanguage language)
{
    const qint64 seconds = time.secsTo(now);
    const qint64 minutes = seconds / 60;
    // A future time gives a negative count: 90 seconds ahead is -1, which is below the default of
    // 1.
    if (minutes < rule.justNowBelow.count())
        return AppLocalizations(language).get("just_now_label");

    const auto counted = [&](qint64 number, const char* zhCN, const char* zhTW, const char* en) {
        const auto blank = rule.spacedInChinese ? QStringLiteral(" ") : QString();
        return pickText(QString::number(number) + blank + zhCN, QString::number(number) + blank + zhTW,
                        QString::number(number) + en, language);
    };
    const bool worded = rule.wordedUnits;
    if (minutes < 60)
        return counted(minutes, "分钟前", "分鐘前", worded ? " min ago" : "m ago");
    const qint64 hours = seconds / 3600;
    if (hours < 24)
        return counted(hours, "小时前", "小時前", worded ? " hr ago" : "h ago");
    const qint64 days = seconds / 86400;
    if (days < 7)
        return counted(days, "天前", "天前", worded ? " days ago" : "d ago");
    // Days 7 to 29 give 1 to 4 weeks; without rule.weeks they fall through to the date.
    if (rule.weeks && days < 30)
        return counted(days / 7, "周前", "週前", "w ago");

    const auto date = time.date();
    if (rule.dashedDate)
        return QStringLiteral("%1-%2").arg(date.month()).arg(date.day());
    const auto chinese = QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    return pickText(chinese, chinese, QStringLiteral("%1/%2").arg(date.month()).arg(date.day()), language);
}

} // namespace jorvex
