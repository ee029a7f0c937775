/*
 * Decides the wording of an inbox row: its times, its second line and what a screen reader says.
 * The functions keep no state; the current time and the language are passed in. A conversation's
 * second line is first cut and flattened to one line and then, if it has animated emoji, split
 * into alternating pieces. The spoken row reuses the same line and date label, so that it agrees
 * with what is displayed.
 */
#include "features/chat/inbox/list/InboxRules.h"

#include "core/constants/EmojiAnimations.h"
#include "core/i18n/AppLocalizations.h"
#include "domain/chat/list/ChatPreview.h"
#include "shared/emoji/EmojiText.h"

#include <QTextBoundaryFinder>

namespace jorvex {
namespace {

using std::chrono::days, std::chrono::duration_cast, std::chrono::hours, std::chrono::minutes,
    std::chrono::seconds;

constexpr int daysPerWeek = 7;
// Bounds the sender and the body separately, in UTF-16 units, so a huge message costs no more than
// a short one.
constexpr int longestPreview = 240;
constexpr int mostEmojiShown = 24;
// Counts graphemes of the whole body, not just its emoji.
constexpr int mostLargeEmoji = 3;
constexpr int largeEmojiSize = 20;

QString clockTime(const QDateTime& time)
{
    return time.toLocalTime().toString("HH:mm");
}

// The enum's value is the index, so these nine entries must stay in the order of
// MessageContentType. A value past the end makes `at` throw.
QString kindIcon(MessageContentType kind)
{
    return std::array{"",
                      "photo",
                      "videocam",
                      "mic",
                      "insert_drive_file",
                      "emoji_emotions",
                      "location_on",
                      "contact_page",
                      "call"}
        .at(size_t(kind));
}

QString kindLabel(MessageContentType kind, AppLanguage language)
{
    return kind == MessageContentType::contact
               ? pickText("[联系人名片]", "[聯絡人名片]", "[Contact Card]", language)
               : chatPreviewLabel(kind);
}

QStringList graphemes(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder gives a negative position at the end, which stops the loop; an empty text yields
    // no clusters.
    for (qsizetype start = 0, end; (end = finder.toNextBoundary()) >= 0; start = end)
        clusters.append(text.mid(start, end - start));
    return clusters;
}

bool isEmoji(const QString& cluster)
{
    return std::ranges::any_of(parseEmojiText(cluster), [](const EmojiTextPiece& piece) {
        return piece.kind == EmojiTextPiece::Kind::animated || piece.kind == EmojiTextPiece::Kind::still;
    });
}

// Leaves `line` untouched unless the body has an animated emoji. With prefix "Ann: " and body
// "hi😀", the emoji being animated, the pieces are "Ann: hi", "😀" and "". Emoji thus always stand
// at odd indexes, with a text on both sides.
void splitAtEmoji(LastMessageLine& line, const QString& prefix, const QString& body)
{
    // Most previews end here, without the table of animations being read.
    if (std::ranges::all_of(
            body, [](QChar character) { return character.unicode() < 0x80 || character.isLetterOrNumber(); }))
        return;
    const auto clusters = graphemes(body);
    QStringList pieces{prefix};
    for (const auto& cluster : clusters) {
        // Each emoji adds two pieces to the first one. At 47 pieces the 24th emoji still fits; at
        // 49 the rest, emoji included, is appended to the last text.
        if (pieces.size() < 2 * mostEmojiShown && EmojiAnimations::findByEmoji(cluster))
            pieces << cluster << QString();
        else
            pieces.last() += cluster;
    }
    if (pieces.size() == 1)
        return;
    line.pieces = pieces;
    // The clusters come from the body alone, so a sender's name in a group does not prevent the
    // larger size. Still emoji count here too, though at least one must be animated to get this
    // far.
    if (clusters.size() <= mostLargeEmoji && std::ranges::all_of(clusters, isEmoji))
        line.emojiSize = largeEmojiSize;
}

} // namespace

std::optional<SwipeAction> swipeActionFromKey(const QString& key)
{
    // The words must stand in the order of SwipeAction, because the position becomes the value:
    // "mute" is at 1, which is SwipeAction::mute.
    const auto position = QStringList{"pin", "mute", "read", "remove"}.indexOf(key);
    return position < 0 ? std::nullopt : std::optional(SwipeAction(position));
}

// Compares local dates, not hours: a message from 23:59 is "Yesterday" at 00:01. An invalid time
// gives an empty label.
QString mobileInboxDateLabel(const QDateTime& time, const QDateTime& now, AppLanguage language)
{
    if (!normalizeChatListTime(time).isValid())
        return {};
    const auto date = time.toLocalTime().date();
    const auto today = now.toLocalTime().date();
    const auto distance = date.daysTo(today);
    const bool english = language == AppLanguage::en;
    // A date later than today gives a negative distance and also shows the clock.
    if (distance < 1)
        return clockTime(time);
    if (distance == 1)
        return english ? "Yesterday" : "昨天";
    // Two to six days back. Days of the week run from 1 for Monday to 7 for Sunday, hence the
    // minus one: Sunday takes index 6, "日".
    if (distance < daysPerWeek)
        return english ? QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat)
                       : QString("星期") + QString("一二三四五六日").at(date.dayOfWeek() - 1);
    if (date.year() == today.year())
        return date.toString(english ? "M/d" : "M月d日");
    return date.toString(english ? "M/d/yyyy" : "yyyy年M月d日");
}

// Goes by elapsed time, in four bands: under an hour "5 min ago", under a day "09:30", under a
// week "3 days ago", and from then on "3/8".
QString editableRowTime(const QDateTime& time, const QDateTime& now, AppLanguage language)
{
    if (!time.isValid())
        return {};
    const seconds age(time.secsTo(now));
    if (age < hours(1) || (age >= days(1) && age < days(daysPerWeek))) {
        // The wording of a last-seen time, without its blank in Chinese.
        const auto label = lastSeenLabel(time, now, language);
        return language == AppLanguage::en ? label : QString(label).remove(' ');
    }
    return age < days(1) ? clockTime(time) : time.toLocalTime().toString("M/d");
}

QString lastSeenLabel(const QDateTime& time, const QDateTime& now, AppLanguage language)
{
    // The casts below drop the remainder, so 119 seconds read as 1 minute. A time slightly ahead
    // of `now` has a negative age and reads as just now.
    const seconds age(time.secsTo(now));
    if (age < minutes(1))
        return AppLocalizations(language).get("just_now");
    if (age < hours(1))
        return pickText("%1 分钟前", "%1 分鐘前", "%1 min ago", language)
            .arg(duration_cast<minutes>(age).count());
    if (age < days(1))
        return pickText("%1 小时前", "%1 小時前", "%1 hr ago", language)
            .arg(duration_cast<hours>(age).count());
    if (age < days(daysPerWeek))
        return pickText("%1 天前", "%1 天前", "%1 days ago", language).arg(duration_cast<days>(age).count());
    return clockTime(time);
}

LastMessageLine lastMessageLine(const ChatItem& chat, AppLanguage language)
{
    const auto sender = chat.lastMessageSender.left(longestPreview).simplified();
    const auto prefix = chat.type == ChatItemType::group && !sender.isEmpty() ? sender + ": " : QString();
    // Trimming comes before the cut, so that leading blanks do not use up the allowed length;
    // `simplified` then turns line breaks into single spaces.
    const auto body = chat.lastMessageType == MessageContentType::text
                          ? chat.lastMessage.trimmed().left(longestPreview).simplified()
                          : kindLabel(chat.lastMessageType, language);

    LastMessageLine line{.icon = kindIcon(chat.lastMessageType), .text = prefix + body};
    // Needs both the prefix and the body to be empty. The body stays empty after this, so
    // `splitAtEmoji` returns early and the placeholder gets no pieces.
    if (line.text.isEmpty()) {
        line.text =
            pickText("快来发送第一条消息吧～", "快來傳送第一條訊息吧～", "Send the first message", language);
        line.isPlaceholder = true;
    }
    splitAtEmoji(line, prefix, body);
    return line;
}

QString spokenInboxRow(QStringList shown, int unreadCount, AppLanguage language)
{
    constexpr int mostCounted = 99;
    if (unreadCount > 0) {
        // 99 is spoken as it is, 100 as "99+".
        const auto count =
            unreadCount > mostCounted ? QString::number(mostCounted) + '+' : QString::number(unreadCount);
        shown << pickText("%1 条未读", "%1 則未讀", "%1 unread", language).arg(count);
    }
    // Empty parts would leave doubled separators: "Ann", "" and "09:30" with 3 unread become "Ann,
    // 09:30, 3 unread".
    shown.removeAll(QString());
    return shown.join(language == AppLanguage::en ? ", " : "，");
}

QString spokenChatRow(const ChatItem& chat, const QString& typingText, const QDateTime& now,
                      AppLanguage language)
{
    return spokenInboxRow({chat.name,
                           typingText.isEmpty() ? lastMessageLine(chat, language).text : typingText,
                           mobileInboxDateLabel(chat.lastMessageTime, now, language)},
                          chat.unreadCount, language);
}

} // namespace jorvex
