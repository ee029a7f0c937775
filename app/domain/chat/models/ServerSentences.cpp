/*
 * Recognises finished Simplified Chinese sentences and words them anew in the interface language.
 * translateServerSentence compares the text with the fixed sentences first and then tries the
 * rules in order. The first matching pattern hands its groups to a small function, which builds
 * the line with pickText or the shared systemPhrases. The subject matters only for rules that have
 * a first-person form. A text that nothing matches gives nullopt, so the caller decides what to
 * show.
 */
#include "domain/chat/models/ServerSentences.h"

#include "core/i18n/AppLanguage.h"
#include "domain/chat/models/SystemPhrases.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

using namespace systemPhrases;

// The zhCN column doubles as the key that a sentence is compared with, so it has to stay exactly
// as the server writes it.
constexpr struct {
    const char* zhCN;
    const char* zhTW;
    const char* en;
} fixedSentences[] = {
    {"你撤回了一条消息", "你撤回了一條訊息", "You revoked a message"},
    {"有人撤回了一条消息", "有人撤回了一條訊息", "Someone revoked a message"},
    {"消息已撤回", "訊息已撤回", "Message revoked"},
    {"红包已过期", "紅包已過期", "Red packet expired"},
    {"转账已过期", "轉帳已過期", "Transfer expired"},
    {"已拒收", "已拒收", "Declined"},
    {"已退款", "已退款", "Refunded"},
};

/// The trimmed groups of a match; the first may be renamed.
struct Groups {
    // Group 1 gives way to the subject's remark if there is one. A group that took no part in the
    // match comes out empty, which withTitle treats as no title.
    QString operator[](int number) const
    {
        return number == 1 && !subject.isEmpty() ? subject : match.captured(number).trimmed();
    }

    QRegularExpressionMatch match;
    QString subject;
};

using Translation = QString (*)(const Groups&);

// The anchored pattern has to cover the whole sentence, so a lazy (.+?) grows until the rest fits,
// and text before or after a known sentence prevents a match. With Unicode properties, \s also
// covers wide spaces such as U+3000.
struct Rule {
    /// `own` tells a sentence whose first group names its sender from the sender's side.
    Rule(const char* sentence, Translation translate, Translation own = nullptr)
        : pattern(QRegularExpression::anchoredPattern(QString(sentence)),
                  QRegularExpression::UseUnicodePropertiesOption),
          translate(translate),
          own(own)
    {
    }

    QRegularExpression pattern;
    Translation translate;
    Translation own;
};

QString englishDuration(const QString& duration)
{
    // Only ASCII digits are accepted, so that toLongLong can read whatever the pattern lets
    // through, short of an overflow.
    static const QRegularExpression amount(R"(\A([0-9]+)\s*(天|小时|小時|分钟|分鐘)\z)",
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (duration == u"永久")
        return "permanently";
    const auto match = amount.match(duration);
    bool fits = false;
    const auto count = match.captured(1).toLongLong(&fits);
    // Covers both a text that did not match, whose group is empty, and a number too large for 64
    // bits; the duration then stays as written.
    if (!fits)
        return duration;
    const auto unit = match.captured(2);
    // Both spellings of the hour begin with 小, and what is left can only be a minute: "30分钟"
    // becomes "30 minutes" and "1天" becomes "1 day".
    const auto* word = unit == u"天" ? " day" : unit.startsWith(u'小') ? " hour" : " minute";
    return QString::number(count) + word + (count == 1 ? "" : "s");
}

QString translatedLabel(const QString& label)
{
    // The patterns let only the voice or the video label through, so whatever lacks 语音 is a video
    // meeting.
    return meetingLabel(label.contains(u"语音"));
}

/// Both Chinese forms repeat the label as the server wrote it.
QString quotedLabel(const QString& label)
{
    return pickText(label, label, translatedLabel(label));
}

QString chatCreated(const Groups& g)
{
    const auto kind =
        g[2] == u"群聊" ? pickText("群聊", "群聊", "group") : pickText("频道", "頻道", "channel");
    return g[1] + pickText(" 创建了", " 建立了", " created the ") + kind;
}

QString memberInvited(const Groups& g)
{
    // One arg call with both names fills the markers in a single pass, so a name that itself
    // contains "%2" is not replaced again.
    return pickText("%1 邀请 %2 加入了群组", "%1 邀請 %2 加入了群組", "%1 invited %2 to the group")
        .arg(g[1], g[2]);
}

QString membersInvited(const Groups& g)
{
    return pickText("%1 邀请 %2 位成员加入了群组", "%1 邀請 %2 位成員加入了群組",
                    "%1 invited %2 members to the group")
        .arg(g[1], g[2]);
}

QString memberMuted(const Groups& g)
{
    return pickText("%1 已被 %2 禁言 %3", "%1 已被 %2 禁言 %3", "%1 was muted by %2 for %3")
        .arg(g[1], g[2], pickText(g[3], g[3], englishDuration(g[3])));
}

QString memberUnmuted(const Groups& g)
{
    return pickText("%1 已被 %2 解除禁言", "%1 已被 %2 解除禁言", "%1 was unmuted by %2").arg(g[1], g[2]);
}

QString endedMeeting(const Groups& g)
{
    static const QStringList reasonCodes{"host_end", "host_left", "empty_room", "rtc_join_failed"};
    // The text after the colon can be a reason code or a title. "语音群会议已结束：host_left" passes
    // host_left as the reason, while any other text there is the title. The text in brackets is
    // group 3 and goes in as the reason.
    return reasonCodes.contains(g[2]) ? meetingEnded(translatedLabel(g[1]), g[2], {})
                                      : meetingEnded(translatedLabel(g[1]), g[3], g[2]);
}

/// The first rule that matches decides.
const std::vector<Rule>& rules()
{
    // Built on first use and kept, so the patterns are not set up again for each sentence. The two
    // invitation rules stay apart through the space before 加入: "A 邀请 3 位成员加入了群组" has none there,
    // so it falls through to the counted form.
    static const std::vector<Rule> rules{
        {R"((.+?)\s*领取了红包)", [](const Groups& g) { return redPacketClaimed(g[1]); },
         [](const Groups&) { return ownRedPacketClaim(); }},
        {R"((.+?)\s*已收款)", [](const Groups& g) { return transferReceived(g[1]); },
         [](const Groups&) { return ownTransferReceipt(); }},
        {R"((.+?)\s*已退款)", [](const Groups& g) { return transferReturned(g[1]); },
         [](const Groups&) { return ownTransferReturn(); }},
        {"(.+?)刚刚把(.+?)添加到通讯录，现在可以开始聊天了",
         [](const Groups& g) { return contactAdded(g[1], g[2]); }},
        {R"((.+?)\s*创建了(群聊|频道))", chatCreated,
         [](const Groups& g) { return ownChatCreated(g[2] == u"群聊"); }},
        {R"((.+?)\s+邀请\s+(.+?)\s+加入了群组)", memberInvited},
        {R"((.+?)\s+邀请\s+([0-9]+)\s+位成员加入了群组)", membersInvited},
        {R"((.+?)\s+已被\s+(.+?)\s+禁言\s+(.+))", memberMuted},
        {R"((.+?)\s+已被\s+(.+?)\s+解除禁言)", memberUnmuted},
        {"(.+?)发起了(语音群会议|视频群会议)(?:：(.+))?",
         [](const Groups& g) { return withTitle(meetingStarted(g[1], quotedLabel(g[2])), g[3]); }},
        {R"((.+?)\s*邀请([您你])加入(语音群会议|视频群会议)(?:：(.+))?)",
         [](const Groups& g) { return withTitle(meetingInvite(g[1], quotedLabel(g[3]), g[2]), g[4]); }},
        {"(语音群会议|视频群会议)已结束(?:[：:](.+)|（(.+)）)?", endedMeeting},
        {R"((.+?)\s*更新了群会议名称(?:：(.+))?)",
         [](const Groups& g) { return withTitle(meetingRenamed(g[1]), g[2]); }},
    };
    return rules;
}

} // namespace

std::optional<QString> translateServerSentence(const QString& sentence, const SentenceSubject& subject)
{
    for (const auto& [zhCN, zhTW, en] : fixedSentences) {
        if (sentence == zhCN)
            return pickText(zhCN, zhTW, en);
    }
    for (const auto& rule : rules()) {
        const auto match = rule.pattern.match(sentence);
        if (!match.hasMatch())
            continue;
        // These rules ignore the subject and keep the names that the server wrote.
        if (!rule.own)
            return rule.translate({match});
        // An empty remark leaves the server's name in place.
        return subject.isReader ? rule.own({match}) : rule.translate({match, subject.remark});
    }
    return std::nullopt;
}

} // namespace jorvex
