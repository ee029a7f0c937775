/*
 * Covers the composer's decisions that need no server: finding and completing mentions, naming a
 * batch in the inbox, choosing tools, sizing the text area, previewing quoted messages and
 * recognising encryption errors. Most tests run a table of inputs through one function and compare
 * the exact result. The encryption test alone changes the current language, since the texts it
 * examines are translated first.
 */
#include "features/chat/composer/ComposerRules.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/services/e2ee/CryptoTexts.h"

#include "features/chat/composer/mentions/MentionRules.h"
#include "features/chat/composer/sending/BatchSender.h"
#include "features/chat/composer/sending/SendErrors.h"
#include "features/chat/composer/tools/ComposerTools.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using ComposerRules = ContainerTest;

TEST_F(ComposerRules, AMentionQueryRunsFromTheLastAtToTheCursor)
{
    const QString longest(30, 'a');
    // Only the text before the cursor counts, so in the fourth case the cursor at 10 leaves @bo,
    // whose @ is at index 7, and the rest is ignored. White space after the @ ends the query, as
    // does a 31st character; 30 are still accepted. With the cursor at 0 the @ lies behind it and
    // there is no query.
    const struct {
        QString text;
        int cursor;
        std::optional<MentionQuery> query;
    } cases[] = {
        {"hi", 2, {}},
        {"@", 1, MentionQuery{0, ""}},
        {"@", 0, {}},
        {"@al hi @bo rest", 10, MentionQuery{7, "bo"}},
        {"@al hi", 6, {}},
        {"@al\n", 4, {}},
        {'@' + longest, 31, MentionQuery{0, longest}},
        {'@' + longest + 'a', 32, {}},
    };
    for (const auto& [text, cursor, query] : cases)
        EXPECT_EQ(detectMentionQuery(text, cursor), query) << qPrintable(text);
}

TEST_F(ComposerRules, CandidatesAreTheFirstEightOthersWhoseVisibleNamesMatch)
{
    // The third field, when filled, is the name shown instead of the second. The user's own entry
    // would match bo too, and is there to be left out.
    QList<ChatMember> members{
        {"me", "bobby", "Me"}, {"1", "bob", ""}, {"2", "carol", "BOsun"}, {"3", newUuid(), ""}};
    // Captures the members by reference, so the entries appended further down are seen by the last
    // call.
    const auto names = [&](const QString& query) {
        QStringList names;
        for (const auto& candidate : mentionCandidates(members, query, "me"))
            names.append(candidate.name);
        return names;
    };
    // A username that is a generated id is shown as User, and the check with its first eight
    // characters shows that typing part of the id finds nobody.
    EXPECT_THAT(names(""), ElementsAre("bob", "BOsun", "User"));
    EXPECT_THAT(names("bo"), ElementsAre("bob", "BOsun"));
    // Matching ignores case and also looks at the username: ROL is found in carol, though the
    // candidate is listed as BOsun.
    EXPECT_THAT(names("ROL"), ElementsAre("BOsun"));
    EXPECT_THAT(names(members.last().username.left(8)), IsEmpty());

    // With these ten there are thirteen others, more than the eight that may be offered.
    for (int number = 10; number < 20; ++number)
        members.append({QString::number(number), "extra"});
    EXPECT_THAT(names(""), SizeIs(8));
}

TEST_F(ComposerRules, TheInboxNamesABatchAfterItsLastDraft)
{
    const auto photo = PendingImage::fromFile("/a/b.JPG", false);
    // The path has no extension, so only the flag lets this draft count as a photo.
    const auto namelessGif = PendingImage::fromFile("/a/picture", true);
    const auto video = PendingImage::fromFile("/a/b.mov", false);
    const auto file = PendingImage::fromFile("/a/b.MKV", false);
    // The last draft sets the kind, so the same photo and video give a different text in the other
    // order. Photos are counted when there are several, and an MKV goes out as a file under its
    // name.
    const std::pair<QList<PendingImage>, QString> cases[] = {
        {{photo}, "[Photo]"},        {{photo, namelessGif}, "[2 photos]"}, {{video, photo}, "[Photo]"},
        {{photo, video}, "[Video]"}, {{photo, file}, "[File] b.MKV"},
    };
    for (const auto& [drafts, preview] : cases)
        EXPECT_EQ(batchPreview(drafts).first, preview);
}

TEST_F(ComposerRules, ToolsDependOnWhoIsThere)
{
    // The keys are joined in the order returned, so a tool that moves fails the test just like one
    // that is missing.
    const auto keys = [](ChatType type, bool isSelf) {
        QStringList keys;
        for (const auto& tool : composerTools(type, isSelf))
            keys.append(tool.key);
        return keys.join(' ');
    };
    EXPECT_EQ(keys(ChatType::privateChat, false),
              "videoCall voiceCall redPacket transfer contactCard groupCard favorites");
    EXPECT_EQ(keys(ChatType::group, false), "redPacket contactCard groupCard favorites");
    EXPECT_EQ(keys(ChatType::channel, false), "favorites");
    EXPECT_EQ(keys(ChatType::privateChat, true), "favorites");
}

TEST_F(ComposerRules, TheTextAreaGrowsWithItsTextAndLeavesRoomForTheMessages)
{
    // Lines of 20 pixels, with 5 above and below them.
    const auto lines = [](int count) {
        return TextExtent{.height = count * 20.0 + 10, .line = 20, .bottomPadding = 5};
    };
    // Drafts override everything and give 40. Otherwise a chosen height wins over the text, held
    // between 36 and 130 in these cases, with 0 meaning none chosen. Without one the area follows
    // the text but does not fall below its default, 78 in the tall window and 44 in the low ones.
    // In the capped case 107 less 5 of padding holds five lines of 20, and 5 × 20 + 5 gives 105;
    // six lines in the tall window fit whole at 130.
    const struct {
        qreal window;
        bool hasDrafts;
        qreal chosen;
        TextExtent text;
        qreal height;
    } cases[] = {{720, false, 0, {}, 78},
                 {500, false, 0, {}, 44},
                 {500, false, 999, {}, 130},
                 {500, true, 999, {}, 40},
                 {720, false, 1, {}, 36},
                 {720, false, 0, lines(1), 78},
                 {720, false, 0, lines(6), 130},
                 {450, false, 0, lines(1), 44},
                 {450, false, 0, lines(4), 90},
                 // 107 at most: as many whole lines as fit over the padding that the last one stands on.
                 {450, false, 0, lines(6), 105},
                 {450, false, 60, lines(6), 60},
                 {450, true, 0, lines(6), 40}};
    for (const auto& [window, hasDrafts, chosen, text, height] : cases)
        EXPECT_EQ(textAreaHeight(window, hasDrafts, chosen, text), height) << window << " " << text.height;
}

// Line breaks become spaces. A voice message shows its label even when it has a transcript as
// content.
TEST_F(ComposerRules, AQuotedMessageTakesOneLine)
{
    EXPECT_EQ(messagePreview({.content = "two\nlines"}), "two lines");
    EXPECT_EQ(messagePreview({.type = MessageItemType::voice, .content = "transcript"}), "🎤 Voice message");
    EXPECT_EQ(messagePreview({.type = MessageItemType::file}), "📎 File");

    const MessageItem place{.type = MessageItemType::location,
                            .content = "Pier",
                            .latitude = 1,
                            .longitude = 2,
                            .locationTitle = "Pier"};
    // The item goes to the message model and back first, as a quote may be built from a stored
    // message, and its title has to survive both conversions.
    EXPECT_EQ(quotedContent(MessageItem::fromMessageModel(place.toMessageModel())), "Pier");
}

TEST_F(ComposerRules, EncryptionErrorsAreKnownInEveryLanguage)
{
    // An error is recognised by its wording, so simplified and traditional Chinese and English in
    // any capitalisation all have to match.
    for (const auto* error :
         {"缺少设备公钥", "嚴格加密模式下，對方目前還沒有可用的加密設備", "Device Key missing"})
        EXPECT_TRUE(isStrictCryptoSendError(error)) << error;
    EXPECT_FALSE(isStrictCryptoSendError("You have been blocked"));

    // The server's own refusals still read as such once they are put into the reader's language.
    for (const auto* refusal :
         {"严格加密模式下，消息必须使用端到端加密发送", "严格加密模式下，对方当前还没有可用的加密设备"}) {
        for (const auto language : appLanguages) {
            // Neither localizing call takes a language; both read the current one, so it has to be
            // set before them in each round.
            setCurrentLanguage(language);
            const auto shown =
                localizeServerMessage(localizeCryptoServerMessage(refusal, CryptoOperation::send),
                                      {.en = "Send failed, please try again later"});
            EXPECT_TRUE(isStrictCryptoSendError(shown)) << shown.toStdString();
        }
    }
}

} // namespace
} // namespace jorvex
