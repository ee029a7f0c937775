/*
 * Checks how a conversation page words its state: why writing is barred, why a send is refused,
 * what the subtitle says, which pinned entries a response holds and how times and titles are
 * shortened. The helpers build a standing from a chat record, an optional mute and one fixed
 * moment, and the rules get that same moment passed in, so remaining times come out exact. A
 * standing without a record stands for a chat whose details are not there, and the tables treat
 * that differently from a record that shows no membership.
 */
#include "domain/chat/messages/MessageHit.h"
#include "features/chat/conversation/banners/PinnedMessages.h"
#include "features/chat/conversation/header/ConversationHeader.h"
#include "features/chat/conversation/meeting/GroupMeeting.h"
#include "features/chat/conversation/search/ChatSearchMessagesPageState.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using ConversationRules = ContainerTest;
using enum ChatRole;
using enum ChatType;

const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));

// Takes the type from the record so that the two cannot disagree. Cases without a record write the
// standing out by hand instead.
ChatStanding standing(Chat chat, std::optional<MuteStatus> mute = {})
{
    return {.type = chat.type, .record = chat, .mute = mute};
}

// A negative duration gives a mute that has already ended but is still marked as active.
ChatStanding mutedFor(std::chrono::seconds left)
{
    return standing({.type = group, .myRole = member}, MuteStatus{true, now.addSecs(left.count())});
}

TEST_F(ConversationRules, TheBarSaysWhyTheUserCannotWrite)
{
    // While the record loads, or when an inbox row vouches for the user, nothing bars writing;
    // once a record is there it outweighs the row, as the channel case shows. Admins are exempt
    // from the mute of the whole group but not from one of their own. The time left is cut down to
    // its largest whole unit: 77 hours are 3 days, 150 minutes are 2 hours and 30 seconds are 0
    // minutes. A mute without an end names no time.
    const std::pair<ChatStanding, QString> cases[] = {
        {{.type = privateChat}, ""},
        {{.type = group, .isLoading = true}, ""},
        {{.type = group, .hasInboxRow = true}, ""},
        {{.type = group}, "Join Group"},
        {{.type = channel, .record = Chat{.type = channel}, .hasInboxRow = true}, "Join Channel"},
        {standing({.type = group, .pendingRequest = true}), "Request submitted, waiting for approval"},
        {standing({.type = channel, .myRole = member}), "Only admins can post"},
        {standing({.type = channel, .myRole = admin}), ""},
        {standing({.type = group, .myRole = member, .canSendMessage = false}),
         "Group is muted for all members"},
        {standing({.type = group, .myRole = admin, .canSendMessage = false}), ""},
        {standing({.type = group, .myRole = admin}, MuteStatus{true}), "You have been muted"},
        {mutedFor(77h), "You have been muted. 3 day(s) remaining"},
        {mutedFor(150min), "You have been muted. 2 hour(s) remaining"},
        {mutedFor(59min), "You have been muted. 59 minute(s) remaining"},
        {mutedFor(30s), "You have been muted. 0 minute(s) remaining"},
        {mutedFor(-1s), ""},
    };
    for (const auto& [place, text] : cases) {
        EXPECT_EQ(writeAccess(place, now).text, text);
        // An empty text and permission to write must go together, or the bar would block without a
        // reason or give one for nothing.
        EXPECT_EQ(writeAccess(place, now).isAllowed(), text.isEmpty()) << text.toStdString();
    }
}

TEST_F(ConversationRules, ASendIsRefusedForWhoSendsItOrForWhatItHolds)
{
    // This member may write text but neither links nor media, so each of the next three checks
    // meets a different rule.
    const Chat strict{.type = group, .myRole = member, .canSendMedia = false, .canSendLinks = false};
    EXPECT_EQ(sendRefusal(standing(strict), "hello", false, now), std::nullopt);
    EXPECT_EQ(sendRefusal(standing(strict), "https://a.example", false, now),
              "Members cannot send links in this group.");
    EXPECT_EQ(sendRefusal(standing(strict), "", true, now),
              "Members cannot send photos, videos or files in this group.");
    // The wording differs from the bar's, which counts the time left.
    EXPECT_EQ(sendRefusal(mutedFor(1min), "hello", false, now), "You are muted in this group");
    EXPECT_EQ(sendRefusal(standing({.type = channel, .myRole = member}), "hello", false, now),
              "Only admins can post");
    // Even media passes while the record loads, since no limit is known yet.
    EXPECT_EQ(sendRefusal({.type = group, .isLoading = true}, "", true, now), std::nullopt);
}

TEST_F(ConversationRules, TheSubtitleNamesTheTypistOrCountsThePeople)
{
    const Chat club{.type = group, .memberCount = 24, .onlineCount = 3};
    auto discreet = club;
    discreet.onlineCountHidden = true;
    // A typist with an empty name is not the same as no typist: the first reads User typing...,
    // the second lets the counts show. A private chat leaves the name out, and a chat with oneself
    // shows no typing. Online people are left out when the viewer may not see them, when the group
    // hides them and in channels.
    const struct {
        ChatStanding place;
        std::optional<QString> typist;
        bool mayShowOnline;
        QString line;
    } cases[] = {
        {standing({}), {}, true, ""},
        {standing({}), "Bob", true, "typing..."},
        {standing({.isSelf = true}), "Bob", true, ""},
        {standing(club), "Bob", true, "Bob typing..."},
        {standing(club), "", true, "User typing..."},
        {standing(club), {}, true, "24 Members, 3 online"},
        {standing(club), {}, false, "24 Members"},
        {standing(discreet), {}, true, "24 Members"},
        {standing({.type = channel, .memberCount = 7, .onlineCount = 2}), {}, true, "7 Subscribers"},
        {{.type = group, .isLoading = true}, {}, true, "Loading..."},
        {{.type = group}, {}, true, ""},
    };
    for (const auto& [place, typist, mayShowOnline, line] : cases) {
        const auto subtitle = conversationSubtitle(place, typist, mayShowOnline);
        // The online part is kept in a field of its own, so the line is put together here to
        // compare it whole.
        EXPECT_EQ(QString(subtitle.text + subtitle.onlineText), line);
    }
}

TEST_F(ConversationRules, PinnedEntriesAreReadFromEitherFormAndWhatIsMalformedIsSkipped)
{
    // An items key decides the form even when its list is empty, so the id beside it is ignored,
    // and a bare array is neither form. In the list, the number 5 becomes text, but an id must be
    // a string, so 7 is skipped. The second a is dropped as a duplicate, and can_unpin counts only
    // as a real boolean, not as the string "true".
    const std::pair<QByteArray, QList<PinnedMessageEntry>> cases[] = {
        {R"([{"message_id": "a"}])", {}},
        {R"({"items": [], "message_id": "a"})", {}},
        {R"({"pinned_message_id": "a", "pinned_message_text": " hi ", "can_unpin": true})", {{"a", "hi"}}},
        {R"({"items": [{"message_id": "a", "message_text": 5, "can_unpin": true}, {"message_id": "a"},
                       {"message_id": 7}, "x", {"message_id": "b", "can_unpin": "true"}]})",
         {{"a", "5", true}, {"b"}}},
    };
    for (const auto& [json, entries] : cases)
        EXPECT_EQ(PinnedMessageEntry::fromResponse(Json::parse(json)), entries) << json.toStdString();
    EXPECT_EQ(PinnedMessageEntry{"a"}.label(), "[Pinned message]");
}

TEST_F(ConversationRules, HitTimesAndMeetingTitlesAreShortened)
{
    // The label leaves out what it shares with now: the date on the same day, the year within the
    // same year.
    EXPECT_EQ(hitTimeLabel({now.date(), QTime(9, 5)}, now), "09:05");
    EXPECT_EQ(hitTimeLabel({QDate(2024, 1, 3), QTime(14, 30)}, now), "01-03 14:30");
    EXPECT_EQ(hitTimeLabel({QDate(2023, 6, 15), QTime(14, 30)}, now), "2023-06-15 14:30");

    EXPECT_EQ(compactMeetingTitle("  abcd ", 4), "abcd");
    // Characters are counted, not UTF-16 units. The emoji takes two units, so cutting after four
    // units would split it; here it stays whole as the fourth character.
    EXPECT_EQ(compactMeetingTitle("abc🎉e", 4), "abc🎉...");
}

} // namespace
} // namespace jorvex
