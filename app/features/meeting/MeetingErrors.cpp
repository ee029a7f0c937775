/*
 * Turns a server's meeting text into one fit to show through a chain of tests that each return at
 * once: empty text, capacity, approval, known translations, then the language check. The first
 * match wins, so the order decides for a text that several tests would accept.
 */
#include "features/meeting/MeetingErrors.h"

#include "core/i18n/AppLanguage.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

QString capacityReached()
{
    return pickText("会议人数已满", "會議人數已滿", "Meeting capacity reached");
}

} // namespace

QString meetingWaitingForApproval()
{
    return pickText("已提交申请，等待主持人确认", "已提交申請，等待主持人確認",
                    "Request submitted. Waiting for host approval.");
}

QString friendlyMeetingError(const QString& message, const FallbackTexts& fallback)
{
    const auto trimmed = message.trimmed();
    if (trimmed.isEmpty())
        return pickText(fallback.zhCN, fallback.zhTW, fallback.en);
    // Only the English patterns are looked up in the lowered copy; the translation and the
    // returned text keep the server's letter case.
    const auto lower = trimmed.toLower();
    if (lower.contains("meeting is full") || lower.contains("meeting capacity reached") ||
        trimmed.contains("会议人数已满"))
        return capacityReached();
    if (lower.contains("approval required") || lower.contains("join approval") || trimmed.contains("等待"))
        return meetingWaitingForApproval();
    // A result equal to the input counts as not translated and goes on to the language check.
    if (const auto localized = localizeServerMessage(trimmed, fallback); localized != trimmed)
        return localized;
    // A Chinese text that nothing translates is shown as it came to a reader of Simplified Chinese only.
    static const QRegularExpression han("[\\x{4E00}-\\x{9FFF}]");
    if (trimmed.contains(han) && currentLanguage() != AppLanguage::zhCN)
        return pickText(fallback.zhCN, fallback.zhTW, fallback.en);
    return trimmed;
}

} // namespace jorvex
