/*
 * Checks the rules behind the message list: which actions a message offers, where day dividers and
 * runs fall, what a recall notice says, who may open profiles, what counts as new and where a
 * message may be forwarded. The rules are called as plain functions on messages, chats and roles
 * built here. Where a rule on actions or dividers depends on the time, a fixed noon is passed in,
 * so limits can be tested to the second. Small builders derive one message from another, so a case
 * differs only in what it tests.
 */
#include "features/chat/timeline/list/TimelineRules.h"
#include "features/chat/timeline/actions/MessageForwarder.h"
#include "features/chat/timeline/actions/MessageOptions.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using TimelineRules = ContainerTest;
using enum MessageAction;

// Noon keeps messages that are a few minutes or an hour old on the same day.
const QDateTime now(QDate(2024, 3, 9), QTime(12, 0));

// The age goes to addMSecs as a count of milliseconds, so a larger age means an earlier message.
MessageItem own(Duration age = 0s, MessageItemType type = MessageItemType::text)
{
    return {.id = "m",
            .seq = 1,
            .type = type,
            .content = "Hi",
            .createdAt = now.addMSecs(-age.count()),
            .isOutgoing = true,
            .senderId = "me"};
}

// The message is taken by value, so the edit changes a copy and the caller's message stays as it
// was.
MessageItem with(MessageItem message, const std::function<void(MessageItem&)>& edit)
{
    edit(message);
    return message;
}

// An hour old on purpose: too old for its sender to revoke, so a revoke offered on it must come
// from the role.
MessageItem theirs(MessageItemType type = MessageItemType::text)
{
    return with(own(1h, type), [](auto& m) { m.isOutgoing = false, m.senderId = "bob"; });
}

TEST_F(TimelineRules, OffersWhatMayBeDoneWithAMessage)
{
    const auto actions = [](const MessageItem& message, ChatType type = ChatType::privateChat,
                            ChatRole role = ChatRole::member) {
        // The context receives a pointer to this local chat, which is valid because it is used
        // only during the call.
        const Chat chat{.type = type, .myRole = role};
        return messageActions(message, {type, &chat, now});
    };
    const auto failed = with(own(), [](auto& m) { m.status = MessageStatus::failed; });
    const auto locked =
        with(theirs(MessageItemType::file), [](auto& m) { m.burnAfterRead = m.burnLocked = true; });

    // ElementsAre checks the order as well as the set. Revoking ends at two minutes exactly, so
    // 119 seconds still allows it and 120 do not. Editing includes its limit: 48 hours pass, one
    // second more does not.
    EXPECT_THAT(actions(own(119s)),
                ElementsAre(copy, pin, forward, favorite, selectMultiple, reply, edit, revoke, remove));
    EXPECT_THAT(actions(own(2min)), Not(Contains(revoke)));
    EXPECT_THAT(actions(own(48h)), Contains(edit));
    EXPECT_THAT(actions(own(48h + 1s)), Not(Contains(edit)));
    // A failed message gains resend at the front and loses favorite and revoke, though it is new
    // enough to be revoked.
    EXPECT_THAT(actions(failed),
                ElementsAre(resend, copy, pin, forward, selectMultiple, reply, edit, remove));
    // A locked message may not be read yet, so nothing that would reveal or pass on its content is
    // offered.
    EXPECT_THAT(actions(locked), ElementsAre(selectMultiple, remove));
    EXPECT_THAT(actions(theirs(MessageItemType::file)), IsSupersetOf({saveAs, showInFolder, openFile}));
    EXPECT_THAT(actions(theirs(MessageItemType::redPacket)), Not(Contains(copy)));
    // The same message gives a plain member none of these three. An admin gets pin and revoke in a
    // group, but only pin in a channel.
    EXPECT_THAT(actions(theirs(), ChatType::group), Each(Not(AnyOf(pin, revoke, edit))));
    EXPECT_THAT(actions(theirs(), ChatType::group, ChatRole::admin), IsSupersetOf({pin, revoke}));
    EXPECT_THAT(actions(theirs(), ChatType::channel, ChatRole::admin),
                AllOf(Contains(pin), Not(Contains(revoke))));
}

TEST_F(TimelineRules, DividesDaysAndRuns)
{
    const auto at = [](int year, int month, int day) {
        return MessageItem{.createdAt = QDateTime(QDate(year, month, day), QTime(8, 0))};
    };
    const auto yesterday = at(2024, 3, 8);
    // The first message of the list gets a divider unless it is from today. After a message of
    // another day, today is named too.
    EXPECT_EQ(dateDividerText(own(), nullptr, now), "");
    EXPECT_EQ(dateDividerText(own(), &yesterday, now), "Today");
    EXPECT_EQ(dateDividerText(yesterday, nullptr, now), "Yesterday");
    EXPECT_EQ(dateDividerText(yesterday, &yesterday, now), "");
    EXPECT_EQ(dateDividerText(at(2024, 3, 7), nullptr, now), "3/7");
    // The year is added only when it is not the current one.
    EXPECT_EQ(dateDividerText(at(2023, 12, 31), nullptr, now), "2023/12/31");

    // The earlier message comes first. A gap of 359 seconds continues the run and 360 ends it. A
    // second message that is older than the first does not break the run.
    EXPECT_TRUE(continuesRun(own(359s), own()));
    EXPECT_FALSE(continuesRun(own(6min), own()));
    EXPECT_TRUE(continuesRun(own(), own(1h)));
    // Both messages are an hour old, so the sender alone makes the difference.
    EXPECT_FALSE(continuesRun(theirs(), own(1h)));
}

TEST_F(TimelineRules, TellsWhoRecalledAMessage)
{
    // The notice depends on who recalled the message, not only on who sent it. An empty name
    // stands for the sender, the reader's own id gives "You", and anyone who is neither the reader
    // nor the sender is called an admin.
    const struct {
        MessageItem message;
        QString by;
        QString text;
    } cases[] = {
        {own(), "", "You revoked a message"},
        {own(), "carol", "An admin revoked a message"},
        {theirs(), "me", "You revoked a message"},
        {theirs(), "carol", "An admin revoked a message"},
        {theirs(), "bob", "The other user revoked a message"},
    };
    // Copied rather than bound by reference, since the loop changes the message.
    for (auto [message, by, text] : cases) {
        message.isDeleted = true;
        message.revokedBy = by;
        EXPECT_EQ(noticeText(message, ChatType::group, "me"), text);
    }
}

TEST_F(TimelineRules, AGroupDecidesWhoOpensItsMembersProfiles)
{
    const auto opens = [](Chat chat) {
        chat.type = ChatType::group;
        return canOpenMemberProfiles(ChatType::group, &chat);
    };
    // With no chat at hand the answer is no, so profiles stay closed until the group is known.
    EXPECT_FALSE(canOpenMemberProfiles(ChatType::group, nullptr));
    EXPECT_TRUE(opens({.myRole = ChatRole::member}));
    // Protection stops members but not admins, while disabled connections stop even the owner.
    EXPECT_FALSE(opens({.myRole = ChatRole::member, .memberProtection = true}));
    EXPECT_TRUE(opens({.myRole = ChatRole::admin, .memberProtection = true}));
    EXPECT_FALSE(opens({.myRole = ChatRole::owner, .memberConnectionsDisabled = true}));
}

TEST_F(TimelineRules, CountsOnlyWhatOthersSentAfterTheAnchor)
{
    const MessageItem known{.id = "known", .seq = 5, .createdAt = now};
    const auto later = now.addSecs(1);
    // Sequence numbers go before times: "new" counts though its time is earlier, and "history"
    // does not though its time is later. Time decides only for "unnumbered". The user's own
    // message, the recalled one and the anchor itself add nothing, which leaves 2.
    EXPECT_EQ(HistoryAnchor({known}).incoming({
                  {.id = "new", .seq = 6, .createdAt = now.addSecs(-9)},
                  {.id = "unnumbered", .createdAt = later},
                  {.id = "own", .seq = 7, .createdAt = later, .isOutgoing = true},
                  {.id = "recalled", .seq = 8, .createdAt = later, .isDeleted = true},
                  known,
                  {.id = "history", .seq = 4, .createdAt = later},
              }),
              2);
}

TEST_F(TimelineRules, AForwardObeysTheTargetsRules)
{
    // An address without a scheme counts as a link as well.
    const auto link = with(own(), [](auto& m) { m.content = "www.example.org"; });
    // Optional also demands that there is a refusal, so a permitted forward fails this matcher for
    // either value.
    const auto closes = [](bool expected) { return Optional(Field(&ForwardRefusal::closesSheet, expected)); };
    Chat group{
        .type = ChatType::group, .myRole = ChatRole::member, .canSendMedia = false, .canSendLinks = false};

    // A voice message passes although media are forbidden here; a file does not. One link among
    // the messages is enough to refuse them together.
    EXPECT_FALSE(forwardRefusal(group, {own(), own(0s, MessageItemType::voice)}));
    EXPECT_THAT(forwardRefusal(group, {own(), link}), closes(false));
    EXPECT_THAT(forwardRefusal(group, {own(0s, MessageItemType::file)}), closes(false));
    // Being unable to write at all closes the sheet, unlike a refusal that concerns only the kind
    // of content.
    group.canSendMessage = false;
    EXPECT_THAT(forwardRefusal(group, {own()}), closes(true));
    // The three bans still stand in the chat, but they do not bind an admin.
    group.myRole = ChatRole::admin;
    EXPECT_FALSE(forwardRefusal(group, {link}));
}

TEST_F(TimelineRules, OffersEachOtherChatOnceByItsLatestActivity)
{
    // The first "c2" counts; its duplicate, two days ahead, would otherwise come first. "fresh"
    // has no last message and is placed by its creation time. "c1" and "c2" share a time and come
    // out in order of id, not of the list. The current chat and the item without an id are
    // dropped.
    const QList<ChatItem> chats{
        {.id = "c2", .lastMessageTime = now},
        {.id = "c1", .lastMessageTime = now},
        {.id = "c2", .lastMessageTime = now.addDays(2)},
        {.id = "here", .lastMessageTime = now},
        {.id = "fresh", .createdAt = now.addDays(1)},
        {},
    };
    const auto id = [](const char* wanted) { return Field(&ChatItem::id, wanted); };
    EXPECT_THAT(mediaForwardDestinations(chats, "here"), ElementsAre(id("fresh"), id("c1"), id("c2")));
}

} // namespace
} // namespace jorvex
