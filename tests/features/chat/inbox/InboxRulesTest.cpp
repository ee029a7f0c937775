/*
 * Checks the text rules of the chat list and the people picker: time labels, the last message
 * line, the preview of a message, the sentence spoken for a row, and how people are sorted and
 * selected. Times are measured from a fixed moment, so the expected labels do not depend on the
 * day of the run. Most tests walk a table of cases, several of them in two languages. The picker
 * tests look at the rows after names or selections have changed.
 */
#include "features/chat/inbox/list/InboxRules.h"
#include "domain/chat/list/ChatPreview.h"
#include "features/chat/inbox/preview/PreviewMessage.h"
#include "shared/people/picker/NameInitial.h"
#include "shared/people/picker/PeoplePicker.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using InboxRules = ContainerTest;
using enum AppLanguage;

/// A Saturday.
const QDateTime now(QDate(2025, 3, 15), QTime(12, 0));

TEST_F(InboxRules, TheDateLabelCountsCalendarDays)
{
    // Days change at midnight, not after 24 hours: twelve hours back is 00:00 today, and one
    // second more is already yesterday. Six days back still has a weekday; seven would repeat the
    // current one and gets a date. The year is added when it is not the current one. A missing
    // time and the first day of year 1 both give no label, and a time ahead shows its clock time.
    const struct {
        QDateTime time;
        QString english, chinese;
    } cases[] = {
        {{}, "", ""},
        {QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC), "", ""},
        {now.addDays(2), "12:00", "12:00"},
        {now.addSecs(-12 * 3600), "00:00", "00:00"},
        {now.addSecs(-12 * 3600 - 1), "Yesterday", "昨天"},
        {now.addDays(-6), "Sun", "星期日"},
        {now.addDays(-7), "3/8", "3月8日"},
        {now.addMonths(-3), "12/15/2024", "2024年12月15日"},
    };
    for (const auto& [time, english, chinese] : cases) {
        EXPECT_EQ(mobileInboxDateLabel(time, now, en), english);
        EXPECT_EQ(mobileInboxDateLabel(time, now, zhTW), chinese);
    }
}

TEST_F(InboxRules, AgesAreCutToWholeUnits)
{
    // The two labels part at the edges. At 23 hours one shows the clock time 13:00 and the other
    // still counts hours. At 10079 minutes both cut to 6 days, and at 10080 one turns to a date
    // and the other to a clock time. A time ahead counts as just now.
    const struct {
        int minutes;
        QString editable, lastSeen;
    } cases[] = {
        {-5, "just now", "just now"},    {59, "59 min ago", "59 min ago"},
        {23 * 60, "13:00", "23 hr ago"}, {7 * 24 * 60 - 1, "6 days ago", "6 days ago"},
        {7 * 24 * 60, "3/8", "12:00"},
    };
    for (const auto& [minutes, editable, lastSeen] : cases) {
        // Whole days first, so that daylight saving time cannot move the clock times.
        const QDateTime local = now.addDays(-minutes / (24 * 60)).addSecs(-60 * (minutes % (24 * 60)));
        // Counted from `local` and not taken as `now`: if the clocks change in between, whole
        // calendar days are not 24 hours each, and the distance would miss the tested minutes.
        const auto later = local.addSecs(60 * minutes);
        EXPECT_EQ(editableRowTime(local, later, en), editable);
        EXPECT_EQ(lastSeenLabel(local, later, en), lastSeen);
    }
    EXPECT_EQ(editableRowTime(now.addSecs(-300), now, zhCN), "5分钟前");
    EXPECT_EQ(editableRowTime({}, now, en), "");
}

TEST_F(InboxRules, OnlyAGroupNamesItsSenderAndAKindReplacesTheText)
{
    using enum ChatItemType;
    // A group's sender is trimmed, and a blank one adds no colon. A line break becomes a space,
    // since the preview is one line. A photo's caption gives way to its label and icon, and a chat
    // without messages gets an invitation.
    const struct {
        ChatItem chat;
        QString text, icon;
    } cases[] = {
        {{.lastMessage = "one\ntwo", .type = group, .lastMessageSender = " Bob "}, "Bob: one two"},
        {{.lastMessage = "hi", .type = group, .lastMessageSender = "  "}, "hi"},
        {{.lastMessage = "hi", .type = channel, .lastMessageSender = "Bob"}, "hi"},
        {{.lastMessage = "caption", .lastMessageType = MessageContentType::photo}, "[Photo]", "photo"},
        {{}, "Send the first message"},
    };
    for (const auto& [chat, text, icon] : cases) {
        const auto line = lastMessageLine(chat, en);
        EXPECT_EQ(line.text, text);
        EXPECT_EQ(line.icon, icon);
        EXPECT_THAT(line.pieces, IsEmpty());
    }
}

TEST_F(InboxRules, AnimatedEmojiAreCutOutOfThePreview)
{
    const auto lineOf = [](const QString& text) { return lastMessageLine({.lastMessage = text}, en); };
    // Text and animated emoji alternate, and the spaces stay with the text so that the pieces
    // still join up to the message. The larger size, 20, is for one to three emoji alone; with
    // text beside them or from the fourth on it is 18.
    EXPECT_THAT(lineOf("ok 👍 then").pieces, ElementsAre("ok ", "👍", " then"));
    EXPECT_EQ(lineOf("ok 👍").emojiSize, 18);
    EXPECT_EQ(lineOf(" 👍👍👍 ").emojiSize, 20);
    EXPECT_EQ(lineOf("👍👍👍👍").emojiSize, 18);
    // The number of pieces is bounded, so a very long message cannot fill the row with thousands
    // of them.
    EXPECT_LT(lineOf(QString("👍").repeated(10'000)).pieces.size(), 60);
}

TEST_F(InboxRules, ThePreviewKeepsSecretsAndEnlargesOneEmoji)
{
    const auto rowOf = [](const Message& message) { return previewMessageOf(message, "me"); };
    EXPECT_EQ(rowOf({.content = {"👍"}, .burnAfterRead = true}).text, burnAfterReadPreviewText());
    // The content is still in the message after it is revoked, so the row must not fall back to
    // it.
    EXPECT_THAT(rowOf({.content = {"oops"}, .isRevoked = true}).text.toStdString(), Not(HasSubstr("oops")));
    EXPECT_EQ(rowOf({.type = WireType::image}).text, "[Media]");
    // Content that cannot be parsed must not show up as raw JSON.
    EXPECT_FALSE(rowOf({.type = WireType::system, .content = {"{broken"}}).text.startsWith('{'));
    EXPECT_TRUE(rowOf({.content = {" 👍 "}}).animation.endsWith("thumbs_up.json"));
    EXPECT_FALSE(rowOf({.content = {"👍👍"}}).isBigEmoji);

    // 🦑 has no animation here, so a sticker is enlarged for its type, with the plain character as
    // its text.
    const auto sticker = rowOf(
        {.type = stickerWireType, .content = MessageContent::fromJson(QJsonObject{{"emoji_name", "🦑"}})});
    EXPECT_TRUE(sticker.isBigEmoji);
    EXPECT_EQ(sticker.text, "🦑");
    EXPECT_EQ(sticker.animation, "");
}

TEST_F(InboxRules, ARowIsToldByWhatItShowsAndItsUnreadCountAsTheBadgeCountsIt)
{
    // Empty parts are left out together with their separator, and a count of 0 adds nothing. From
    // 100 on the count is spoken as 99+.
    const struct {
        QStringList shown;
        int unread;
        QString english, chinese;
    } cases[] = {
        {{"Bob", "Hi", "10:17"}, 1, "Bob, Hi, 10:17, 1 unread", "Bob，Hi，10:17，1 条未读"},
        {{"Bob", "", "10:17"}, 0, "Bob, 10:17", "Bob，10:17"},
        {{"Hikers", "Up the hill", ""},
         100,
         "Hikers, Up the hill, 99+ unread",
         "Hikers，Up the hill，99+ 条未读"},
    };
    for (const auto& [shown, unread, english, chinese] : cases) {
        EXPECT_EQ(spokenInboxRow(shown, unread, en), english);
        EXPECT_EQ(spokenInboxRow(shown, unread, zhCN), chinese);
    }
}

TEST(PeoplePicking, ChineseNamesStandUnderTheirPinyinAndTheRestComesLast)
{
    PeoplePicker picker;
    // The leading space of " bob" stays in the shown name but does not decide its place. 张伟 reads
    // as zhang and comes before Zoe. The empty name, the emoji and the digit have no letter and
    // share "#".
    QList<Person> people;
    for (const QString name : {"7 Up", "张伟", " bob", "安娜", "", "Zoe", "Alice", "👍"})
        people.append({.id = "id" + name, .name = name});
    picker.setPeople(people, PeoplePicker::Order::byInitial);

    QStringList listed;
    // Only the first row of a section carries the heading, so 安娜 under "A" is listed with an empty
    // one.
    for (const auto& person : picker.candidates()->rows())
        listed << person.heading + '|' + person.name;
    // Within a letter, as the contacts tab orders them: by the name's reading.
    EXPECT_THAT(listed, ElementsAre("A|Alice", "|安娜", "B| bob", "Z|张伟", "|Zoe", "#|", "|👍", "|7 Up"));
}

TEST(PeoplePicking, ASelectionKeepsItsOrderAndOutlastsSearchAndRemoval)
{
    PeoplePicker picker;
    picker.setPeople({{"a", "Ann"}, {"b", "Ben"}, {"c", "Cy"}});
    for (const auto* id : {"c", "a", "b"})
        picker.toggle(id);

    // "b" is gone from the list and "c" is there but does not match the search, so only Ann is
    // left to show. Cy can still be named, while "b" has no name any more but keeps its place
    // among the selected ids.
    picker.setPeople({{"a", "Ann"}, {.id = "c", .name = "Cy", .matches = false}});
    EXPECT_EQ(picker.candidates()->count(), 1);
    EXPECT_THAT(picker.chosenNames(), ElementsAre("Cy", "Ann"));
    EXPECT_THAT(picker.selectedIds(), ElementsAre("c", "a", "b"));
}

} // namespace
} // namespace jorvex
