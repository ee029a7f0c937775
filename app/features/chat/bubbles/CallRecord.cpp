/*
 * Turns the free text of a call into a title and a missed flag by looking for keywords in three
 * scripts, ignoring case. The tests run from the most specific outcome to the least and the first
 * match wins, so their order matters: "Cancelled 00:12" is a cancelled call, not one of 12
 * seconds.
 */
#include "features/chat/bubbles/CallRecord.h"

#include "core/i18n/AppLocalizations.h"

#include <QRegularExpression>

namespace jorvex {

CallRecord parseCallContent(const QString& content, bool isOutgoing)
{
    const auto containsAny = [&](std::initializer_list<QStringView> keywords) {
        return std::ranges::any_of(
            keywords, [&](QStringView word) { return content.contains(word, Qt::CaseInsensitive); });
    };
    const bool isVideo = containsAny({u"视频", u"視訊", u"video"});
    const auto kind = localized(isVideo ? "video_call" : "voice_call");
    const auto missed = [&](const QString& status) { return CallRecord{kind + ' ' + status, true, isVideo}; };
    const auto notTaken = pickText("未接听", "未接聽", "Missed");
    const auto unanswered = isOutgoing ? pickText("未接通", "未接通", "No answer") : notTaken;

    if (containsAny({u"取消", u"cancelled", u"canceled"}))
        return missed(pickText("已取消", "已取消", "Cancelled"));
    if (containsAny({u"对方忙", u"對方忙", u"busy"}))
        return missed(pickText("对方忙", "對方忙", "Busy"));
    if (containsAny({u"拒绝", u"拒絕", u"declined"}))
        return missed(localized("call_declined"));

    static const QRegularExpression durationAtEnd(R"((?<!\d)(\d++):(\d++)$)");
    if (const auto duration = durationAtEnd.match(content); duration.hasMatch()) {
        // A length of zero means that nobody answered: "00:00" becomes "No answer" for the caller
        // and "Missed" for the other side, while "02:15" is kept in the title.
        const bool lasted = duration.captured(1).toInt() > 0 || duration.captured(2).toInt() > 0;
        return lasted ? CallRecord{kind + ' ' + duration.captured(), false, isVideo} : missed(unanswered);
    }
    if (containsAny({u"无应答", u"無應答", u"no answer"}))
        return missed(unanswered);
    if (containsAny({u"未接", u"missed"}))
        return missed(notTaken);
    // Text without a known keyword is shown unchanged, and not as missed.
    return {isVideo || containsAny({u"语音", u"語音", u"voice"}) ? kind : content, false, isVideo};
}

} // namespace jorvex
