/*
 * Checks the conversions and small records behind a chat row without a server: preview text, time
 * label, the trip through the store, the merge with a late answer, the search for the other person
 * in a private chat, notification links and the ledger of alerts. Most tests run a table of inputs
 * against expected results, so a new rule usually needs one more line in a table. Tests that
 * depend on the time or the language set it themselves before they compare.
 */
#include "core/i18n/AppLanguage.h"
#include "core/services/desktop/alerts/ChatNotification.h"
#include "core/services/desktop/alerts/MessageAlertLedger.h"
#include "domain/chat/list/ChatConversions.h"
#include "domain/chat/list/ChatPreview.h"
#include "domain/chat/list/PrivatePeer.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using Kind = MessageContentType;

TEST(ChatPreview, SummarisesEachKindOfMessage)
{
    // A missing text falls back to a label for the type, and a type without a label of its own
    // shows its text. The countdown prefix is shortened only for a real duration: 30 seconds gives
    // "[Countdown] Launch", while 0 seconds leaves the whole text as it was. Call texts are
    // matched in English or Chinese and keep their duration, and one that is not recognised is
    // only trimmed.
    const struct {
        WireType type;
        std::optional<QString> text;
        QString preview;
        Kind kind;
    } cases[] = {
        {WireType::text, "hello", "hello", Kind::text},
        {WireType::text, {}, "[Message]", Kind::text},
        {WireType::text, "[倒计时 · 30秒 · 蓝色] Launch", "[Countdown] Launch", Kind::text},
        {WireType::text, "[倒计时 · 0秒 · 蓝色] Launch", "[倒计时 · 0秒 · 蓝色] Launch", Kind::text},
        {WireType::image, "caption", "[Photo]", Kind::photo},
        {WireType(8), {}, "[Sticker]", Kind::sticker},
        {WireType(7), "new kind", "new kind", Kind::text},
        {WireType::redPacket, "{}", "[Red packet]", Kind::text},
        {WireType::call, {}, "[Call]", Kind::call},
        {WireType::call, "MISSED 00:35", "Missed call 00:35", Kind::call},
        {WireType::call, "视频通话 01:02:03", "Video call 01:02:03", Kind::call},
        {WireType::call, "declined, busy", "Busy", Kind::call},
        {WireType::call, " other ", "other", Kind::call},
    };
    for (const auto& [type, text, expected, kind] : cases) {
        const auto preview = previewForMessage({.type = type, .content = {.text = text}}, "me");
        EXPECT_EQ(preview.text, expected);
        EXPECT_EQ(preview.kind, kind) << expected.toStdString();
    }
}

TEST(ChatPreview, HidesBurningMessagesInTheCurrentLanguage)
{
    const Message secret{.content = {.text = "secret"}, .burnAfterRead = true};
    EXPECT_EQ(previewForMessage(secret, "me").text, "[Burn after reading]");
    // The same message is summarised again, so the label must be looked up on each call and not
    // kept from the first.
    setCurrentLanguage(AppLanguage::zhTW);
    EXPECT_EQ(previewForMessage(secret, "me").text, "[閱後即焚訊息]");
}

TEST(ChatItem, NamesItsTimeByDistance)
{
    const QDateTime now({2026, 3, 15}, {12, 0});
    Clock::freeze(now);
    // Now is Sunday 15 March 2026, 12:00. A time in the future counts as "Just now", and the
    // minutes start at exactly 60 seconds. One minute short of 24 hours shows just the clock,
    // 12:01, although that was the day before; 25 hours gives "Yesterday". Three days back is
    // named by its weekday, eight by its date, and another year adds the year. Year 1 stands for
    // no time and gives an empty label.
    const std::pair<QDateTime, QString> cases[] = {
        {now.addSecs(600), "Just now"},
        {now.addSecs(-59), "Just now"},
        {now.addSecs(-60), "1m ago"},
        {now.addSecs(-24 * 3600 + 60), "12:01"},
        {now.addSecs(-25 * 3600), "Yesterday 11:00"},
        {now.addDays(-3), "Thu 12:00"},
        {now.addDays(-8), "3/7"},
        {now.addYears(-1), "2025/3/15"},
        {QDateTime({1, 1, 1}, {12, 0}), ""},
    };
    for (const auto& [time, label] : cases)
        EXPECT_EQ(ChatItem{.lastMessageTime = time}.time(), label);
}

TEST(ChatConversions, ARowSurvivesTheStoreAndFollowsTheLanguage)
{
    // The flag says there is no pending request but the count says 2, and the count is enough to
    // set hasPendingRequest. The missing name becomes "Unknown".
    const auto row = fromUserChat({.chatId = "c",
                                   .lastMsgType = 2,
                                   .unreadCount = 3,
                                   .isPinned = true,
                                   .pendingRequest = false,
                                   .pendingRequestCount = 2,
                                   .type = ChatType::channel,
                                   .memberCount = 9},
                                  "me");
    EXPECT_EQ(row.name, "Unknown");
    EXPECT_TRUE(row.hasPendingRequest);

    // The row was made before the switch, yet it comes back with the Chinese label. The store must
    // therefore keep enough to build the preview anew, and not only its finished text.
    setCurrentLanguage(AppLanguage::zhCN);
    EXPECT_THAT(fromCacheModel(toCacheModel(row), {}),
                AllOf(Field(&ChatItem::lastMessage, "[图片]"), Field(&ChatItem::lastMessageType, Kind::photo),
                      Field(&ChatItem::type, ChatType::channel), Field(&ChatItem::unreadCount, 3),
                      Field(&ChatItem::isPinned, true), Property(&ChatItem::memberCount, 9)));
    // A member count that is not known stays absent in the store and does not turn into 0.
    EXPECT_EQ(toCacheModel({}).memberCount, std::nullopt);
    EXPECT_TRUE(fromCacheModel({.peerUserId = "7"}, {.id = "7"}).isSelf);
    // Two empty ids are equal but name nobody, so they do not make a chat with oneself.
    EXPECT_FALSE(fromCacheModel({}, {}).isSelf);
}

TEST(ChatConversions, LocalChangesOutliveAnOlderAnswerButNotANewerOne)
{
    const auto row = [](const QString& text, int unread, qint64 seq) {
        return ChatItem{.lastMessage = text, .unreadCount = unread, .lastMessageSeq = seq};
    };
    // The row as it was when the request went out. Comparing it with the present row shows what
    // changed locally in the meantime.
    const auto before = row("old", 2, 5);
    // The higher sequence number wins: 6 on the row beats 5 in the answer, and 7 in the answer
    // beats 6. With equal numbers the local change stays, whether it is a count set to 0 or a
    // replaced text. In the last case the row was read at 5, but the answer has reached 6, so its
    // count of 3 is taken whole.
    const struct {
        ChatItem fresh, now, merged;
    } cases[] = {
        {row("old", 2, 5), row("live", 3, 6), row("live", 3, 6)},
        {row("newer", 4, 7), row("live", 3, 6), row("newer", 4, 7)},
        {row("old", 2, 5), row("old", 0, 5), row("old", 0, 5)},
        {row("old", 2, 5), row("revoked", 2, 5), row("revoked", 2, 5)},
        {row("newer", 3, 6), row("old", 0, 5), row("newer", 3, 6)},
    };
    for (const auto& [fresh, now, merged] : cases)
        EXPECT_TRUE(mergeInFlightChatUpdate(fresh, &before, now) == merged)
            << merged.lastMessage.toStdString();
}

TEST(PrivatePeer, TakesTheFirstRecordThatNamesSomebodyElse)
{
    const QList<ContactItem> contacts{{.id = "7", .uuid = " from-book "}, {.id = "8"}};
    const Chat chat{.uuid = "c", .targetUserId = "from-chat"};
    const Chat namesItself{.uuid = "c", .targetUserId = "c"};
    const Chat group{.uuid = "c", .type = ChatType::group, .targetUserId = "from-chat"};
    const ChatItem row{.id = "c", .peerUuid = "from-row"};
    const ChatItem byId{.id = "c", .peerUserId = "7"};
    const ChatItem blank{.id = "c", .peerUserId = "8"};
    // The sources are asked in order: the chat's target, the row's peerUuid, then the contact
    // whose id is the row's peerUserId. A target equal to the chat's own id is skipped, and so is
    // that of a group. The contact's uuid is trimmed, and contact 8 has none, which leaves an
    // empty result. For "other" the records do not count, because they belong to chat "c".
    EXPECT_EQ(privatePeerUuid("c", contacts, &chat, &row), "from-chat");
    EXPECT_EQ(privatePeerUuid("c", contacts, &namesItself, &row), "from-row");
    EXPECT_EQ(privatePeerUuid("c", contacts, &group, &byId), "from-book");
    EXPECT_EQ(privatePeerUuid("c", contacts, nullptr, &blank), "");
    EXPECT_EQ(privatePeerUuid("other", contacts, &chat, &row), "");
}

TEST(ChatNotification, OpensOnlyAChatOfTheSignedInAccount)
{
    using Target = ChatNotificationTarget;
    EXPECT_EQ(encodeChatNotification("g42", "group", "acct-1"), "chat://group/g42?account=acct-1");
    // The slash in "a/b ?" survives because encoding escapes it, while a bare "a/b" in a link is
    // refused. Scheme and type may be in capitals, and a type may be a number. A link without an
    // account is accepted, one for another account is not. A plain id opens too, but with an empty
    // type.
    const std::pair<QString, std::optional<Target>> cases[] = {
        {encodeChatNotification("a/b ?", "private", "me"), Target{"a/b ?", "private"}},
        {" CHAT://GROUP/g42 ", Target{"g42", "group"}},
        {"chat://3/c", Target{"c", "channel"}},
        {"abc-123", Target{"abc-123", ""}},
        {"chat://group/g42?account=other", {}},
        {"chat://group/a/b", {}},
        {"chat://group/", {}},
        {"chat://meeting/a", {}},
        {"abc.123", {}},
        {"call:7", {}},
        {"", {}},
    };
    for (const auto& [payload, target] : cases)
        EXPECT_TRUE(decodeChatNotification(payload, "me") == target) << payload.toStdString();
}

TEST(MessageAlertLedger, GrantsEachMessageOnceWhileItIsRemembered)
{
    MessageAlertLedger ledger;
    // A message without an id cannot be recognised again, so each claim for it is granted.
    EXPECT_TRUE(ledger.claim("me", "c", "") && ledger.claim("me", "c", ""));
    EXPECT_TRUE(ledger.claim("me", "c", "first") && ledger.claim("me", "other", "first"));
    // With the two claims of "first" this makes 512 different messages, and the oldest is still
    // remembered. The claim for "you" is one more, and after it "first" is granted to "me" again.
    for (int message = 0; message < 510; ++message)
        ledger.claim("me", "c", QString::number(message));
    EXPECT_FALSE(ledger.claim("me", "c", "first"));
    EXPECT_TRUE(ledger.claim("you", "c", "first"));
    EXPECT_TRUE(ledger.claim("me", "c", "first"));
}

} // namespace
} // namespace jorvex
