/*
 * Tests how system messages become the line a reader sees, both from structured JSON and from the
 * server's Chinese sentences. Tables pair a content with the text expected in each language, and a
 * shared check resolves it for user 7 and confirms that it is recognised as system text. A further
 * test passes a reader with a sender and a lookup of remarks. The current language is shared
 * state, so the one set last holds for whatever runs next.
 */
#include "domain/chat/models/SystemMessageText.h"
#include "core/i18n/AppLanguage.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

struct Case {
    QString content;
    QString english;
    QString traditional;
};

// Leaves traditional Chinese in force, so a caller that needs another language must set it
// afterwards. The reader is user 7, which is why the tables address that id as "you".
void expectTranslation(const Case& expected)
{
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(resolveSystemMessageText(expected.content, "7"), expected.english);
    setCurrentLanguage(AppLanguage::zhTW);
    EXPECT_EQ(resolveSystemMessageText(expected.content, "7"), expected.traditional);
    EXPECT_TRUE(looksLikeServerSystemPreviewText(expected.content));
}

TEST(SystemMessageText, TellsStructuredMessagesFromTheReadersSide)
{
    // Ids match as numbers or as strings, so 7 and "7" are both the reader. A name goes in as it
    // stands, even %2. A missing claimer becomes "Other party", a missing meeting type means
    // video, and a welcome, trimmed, replaces the whole sentence. Titles of 19 UTF-16 units are
    // cut to 18: the digits keep 18, but 17 digits and an emoji keep 17, because the cut would
    // split the emoji's pair. An unknown type gives back the trimmed content.
    const Case cases[] = {
        {R"({"type":"red_packet_claimed"})", "Other party claimed the red packet", "對方 領取了紅包"},
        {R"({"type":"transfer_accepted","receiver_name":12})", "12 received the transfer", "12 已收款"},
        {R"({"type":"contact_added_system_message","adder_id":7,"target_name":"B"})",
         "You just added B to your contacts. You can start chatting now.",
         "您剛剛把B加入通訊錄，現在可以開始聊天了"},
        {R"({"type":"contact_added_system_message","target_id":"7","adder_name":"%2"})",
         "%2 just added you to contacts. You can start chatting now.",
         "%2剛剛把您加入通訊錄，現在可以開始聊天了"},
        {R"({"type":"contact_added_system_message","adder_id":7,"welcome":" Hi "})", "Hi", "Hi"},
        {R"({"type":"meeting_started","host_user_id":7,"title":"1234567890123456789"})",
         "You started a video group meeting: 123456789012345678...",
         "您發起了視訊群會議：123456789012345678..."},
        {R"({"type":"meeting_invite","inviter_name":"A","meeting_type":"voice"})",
         "A invited you to join the voice group meeting", "A 邀請您加入語音群會議"},
        {R"({"type":"meeting_ended","title":"Plan","end_reason":"host_left"})",
         "The video group meeting has ended: Plan", "視訊群會議已結束：Plan"},
        {R"({"type":"meeting_title_updated","operator_name":"A","title":"12345678901234567😀"})",
         "A updated the group meeting title: 12345678901234567...",
         "A 更新了群會議名稱：12345678901234567..."},
        {R"( {"type":5} )", R"({"type":5})", R"({"type":5})"},
    };
    for (const auto& each : cases)
        expectTranslation(each);
}

TEST(SystemMessageText, TranslatesTheServersSentences)
{
    // An invited name may contain spaces, as B C does, while a number of members has a sentence of
    // its own. In English 03 小时 loses its zero, 1天 takes the singular, and 一会, which has no
    // number, is kept. The ending host_end is dropped, whereas the one about the host having left
    // is translated.
    const Case cases[] = {
        {"转账已过期", "Transfer expired", "轉帳已過期"},
        {"A 领取了红包", "A claimed the red packet", "A 領取了紅包"},
        {"A 已退款", "A returned the transfer", "A 已退款"},
        {"A 创建了频道", "A created the channel", "A 建立了頻道"},
        {"A 邀请 B C 加入了群组", "A invited B C to the group", "A 邀請 B C 加入了群組"},
        {"A 邀请 3 位成员加入了群组", "A invited 3 members to the group", "A 邀請 3 位成員加入了群組"},
        {"A 已被 B 禁言 03 小时", "A was muted by B for 3 hours", "A 已被 B 禁言 03 小时"},
        {"A 已被 B 禁言 1天", "A was muted by B for 1 day", "A 已被 B 禁言 1天"},
        {"A 已被 B 禁言 一会", "A was muted by B for 一会", "A 已被 B 禁言 一会"},
        {"A 已被 B 解除禁言", "A was unmuted by B", "A 已被 B 解除禁言"},
        {"A发起了语音群会议：Plan", "A started a voice group meeting: Plan", "A發起了语音群会议：Plan"},
        {"A 邀请你加入视频群会议", "A invited you to join the video group meeting", "A 邀請你加入视频群会议"},
        {"视频群会议已结束（主持人已离开）", "The video group meeting has ended (host left)",
         "視訊群會議已結束（主持人已離開）"},
        {"语音群会议已结束:host_end", "The voice group meeting has ended", "語音群會議已結束"},
        {"A 更新了群会议名称：Plan", "A updated the group meeting title: Plan", "A 更新了群會議名稱：Plan"},
    };
    for (const auto& each : cases) {
        expectTranslation(each);
        setCurrentLanguage(AppLanguage::zhCN);
        // In simplified Chinese a sentence comes back as written, except that the one with
        // host_end loses its ending, hence the second choice.
        EXPECT_THAT(resolveServerPreviewText(each.content), AnyOf(Eq(each.content), Eq("语音群会议已结束")));
    }
}

TEST(SystemMessageText, SpeaksOfTheReaderInTheFirstPersonAndOfOthersByTheirRemarks)
{
    // User 9 alone has a remark, and the spaces around it must not reach the line.
    const SystemLineReader reader{.userId = "7", .senderId = "9", .remarkOf = [](const QString& userId) {
                                      return userId == u"9" ? QString(" Bobby ") : QString();
                                  }};
    // Changes a copy, so that rows using the plain reader keep sender 9.
    const auto asSender = [&](const QString& senderId) {
        auto own = reader;
        own.senderId = senderId;
        return own;
    };
    // In the server's sentences the sender's id decides: 7 gives "You", 9 gives the remark Bobby,
    // and 8 or an empty id leaves the name as written. In a structured message the id inside it
    // decides, so receiver 9 is Bobby even though the sender is the reader.
    const struct {
        QString content;
        SystemLineReader reader;
        QString english;
        QString simplified;
    } cases[] = {
        // The server's sentences name their sender.
        {"Bob 已收款", asSender("7"), "You received the transfer", "您已收款"},
        {"Bob 领取了红包", asSender("7"), "You claimed the red packet", "您领取了红包"},
        {"Bob 已退款", asSender("7"), "You returned the transfer", "您已退款"},
        {"Bob 创建了群聊", asSender("7"), "You created the group", "您创建了群聊"},
        {"Bob 创建了频道", asSender("7"), "You created the channel", "您创建了频道"},
        {"Bob 已收款", reader, "Bobby received the transfer", "Bobby 已收款"},
        {"Bob 领取了红包", asSender("8"), "Bob claimed the red packet", "Bob 领取了红包"},
        {"Bob 领取了红包", asSender(""), "Bob claimed the red packet", "Bob 领取了红包"},
        // Others keep the names as written: their first name need not be the sender's.
        {"A 已被 B 禁言 1天", asSender("7"), "A was muted by B for 1 day", "A 已被 B 禁言 1天"},
        // A structured message names its people by id.
        {R"({"type":"red_packet_claimed","claimer_id":7,"claimer_name":"Bob"})", asSender(""),
         "You claimed the red packet", "您领取了红包"},
        {R"({"type":"transfer_accepted","receiver_id":"9","receiver_name":"Bob"})", asSender("7"),
         "Bobby received the transfer", "Bobby 已收款"},
        {R"({"type":"transfer_accepted","receiver_id":"8","receiver_name":"Bob"})", reader,
         "Bob received the transfer", "Bob 已收款"},
    };
    // The row's own reader hides the one declared above.
    for (const auto& [content, reader, english, simplified] : cases) {
        setCurrentLanguage(AppLanguage::en);
        EXPECT_EQ(resolveSystemLine(content, reader), english) << content.toStdString();
        setCurrentLanguage(AppLanguage::zhCN);
        EXPECT_EQ(resolveSystemLine(content, reader), simplified) << content.toStdString();
    }
    // The next test expects English texts and sets no language itself.
    setCurrentLanguage(AppLanguage::en);
}

TEST(SystemMessageText, LeavesOtherTextsAlone)
{
    EXPECT_EQ(resolveServerPreviewText(" 你好 "), "你好");
    // A system sentence in the second line of a longer text does not make that text a system line.
    EXPECT_FALSE(looksLikeServerSystemPreviewText("first line\nA 已收款"));
    EXPECT_EQ(resolveServerPreviewText("  "), "");
    // A blank preview stays empty, but a blank system message gets a placeholder.
    EXPECT_EQ(resolveSystemMessageText("  "), "[System message]");
    // Without a title the colon goes too, and no reader is needed when the host has a name.
    EXPECT_EQ(resolveSystemMessageText(R"({"type":"meeting_started","host_name":"A"})"),
              "A started a video group meeting");
}

} // namespace
} // namespace jorvex
