/*
 * Checks how the text of a message is understood and laid out. One half feeds message content to
 * the rules that name a call, choose a bubble and find mentions, and compares their answers with
 * tables. The other half wraps text in a flow of fixed font size and asks it for positions, links
 * and heights. Offsets and lengths count UTF-16 units, so an emoji such as 😂 takes two.
 */
#include "features/chat/bubbles/BubbleRules.h"
#include "features/chat/bubbles/frame/TextFlow.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using Bubbles = ContainerTest;

// The pixel size is fixed so that heights and widths from separate calls can be compared. Wrapping
// comes before the return because the tests ask for sizes at once.
TextFlow flowOf(const QString& text, qreal width = 400)
{
    QFont font;
    font.setPixelSize(15);
    TextFlow flow(text, font, Qt::blue);
    flow.wrap(width);
    return flow;
}

TEST_F(Bubbles, ReadsACallRecord)
{
    // Direction decides only what a zero duration means: missed when incoming, no answer when
    // outgoing. A word such as busy outweighs the duration after it. Without a word for the kind
    // the call counts as voice, and text that matches nothing comes back unchanged as the title.
    const struct {
        QString content;
        bool isOutgoing;
        QString title;
        bool isMissed;
    } cases[] = {
        {"语音通话 00:00", false, "Voice Call Missed", true},
        {"语音通话 00:00", true, "Voice Call No answer", true},
        {"VIDEO call 12:05", false, "Video Call 12:05", false},
        {"busy 01:00", false, "Voice Call Busy", true},
        {"視訊通話 已取消", true, "Video Call Cancelled", true},
        {"已拒绝", true, "Voice Call Declined", true},
        {"未接", true, "Voice Call Missed", true},
        {"voice", true, "Voice Call", false},
        {"something else", true, "something else", false},
    };
    // The third field is left open on purpose; FieldsAre still needs a matcher for it.
    for (const auto& [content, isOutgoing, title, isMissed] : cases)
        EXPECT_THAT(parseCallContent(content, isOutgoing), FieldsAre(title, isMissed, _));
}

TEST_F(Bubbles, ChoosesTheViewOfAMessage)
{
    const QString countdown = "[倒计时 · 30秒 · 红金] Go";
    // Up to three emoji stand alone, where a skin tone or a flag made of several code points
    // counts as one and outer spaces are ignored. A countdown needs a message that is no longer
    // sending, and the locked view is for received messages only.
    const std::pair<MessageItem, QString> cases[] = {
        {{.content = " 😂👍🏽🇨🇳 "}, "EmojiBubble"},
        {{.content = "😂😂😂😂"}, "TextBubble"},
        {{.content = "😂a"}, "TextBubble"},
        {{.content = countdown}, "CountdownBubble"},
        {{.status = MessageStatus::sending, .content = countdown}, "TextBubble"},
        {{.type = MessageItemType::poll}, "TextBubble"},
        {{.type = MessageItemType::image, .burnAfterRead = true, .burnLocked = true}, "BurnLockedBubble"},
        {{.isOutgoing = true, .burnAfterRead = true, .burnLocked = true}, "TextBubble"},
    };
    for (const auto& [message, view] : cases)
        EXPECT_EQ(bubbleViewOf(message).section('/', 1), view) << message.content.toStdString();
}

TEST_F(Bubbles, ASelectionNeverEndsInsideAnEmoji)
{
    const auto flow = flowOf("a😂😂b");
    QSet<int> positions;
    for (int x = 0; x <= flow.size().width(); ++x)
        positions.insert(flow.positionAt({qreal(x), 5}));
    // The units are a at 0, the emoji at 1 and 3, and b at 5, with the end at 6. Positions 2 and 4
    // would split a surrogate pair.
    EXPECT_EQ(positions, (QSet{0, 1, 3, 5, 6}));
    EXPECT_NEAR(flow.placeOf({3, 2}).x() - flow.placeOf({1, 2}).x(), TextFlow::emojiSize, 1);
}

TEST_F(Bubbles, OnlyWebAddressesAreLinks)
{
    const auto flow = flowOf("file:///etc/passwd\njavascript:alert(1)\nhttps://example.org");
    // The text has three lines, so 0.5, 1.5 and 2.5 line heights hit the middle of each.
    const qreal line = flow.size().height() / 3;
    EXPECT_FALSE(flow.linkAt({20, 0.5 * line}));
    EXPECT_FALSE(flow.linkAt({20, 1.5 * line}));
    // The link starts after 18 + 1 and 19 + 1 units, at 39, and is 19 units long.
    EXPECT_EQ(flow.linkAt({20, 2.5 * line}), (TextSpan{39, 19}));
}

TEST_F(Bubbles, FindsTheMentionsThatTheComposerWrites)
{
    // A span holds the start and the length with the @ included. A full-width comma ends a name,
    // and an @ right after a letter starts none, which rules out mail addresses. A name of 30
    // letters is the longest; one of 31 gives no mention rather than a shortened one.
    const std::pair<QString, QList<TextSpan>> cases[] = {
        {"@Bob hi", {{0, 4}}},
        {"hi @张三，明天见 @Carol", {{3, 3}, {11, 6}}},
        {"mail bob@example.org", {}},
        {"@ alone, @@", {}},
        {"@" + QString(30, 'a'), {{0, 31}}},
        {"@" + QString(31, 'a'), {}},
        {"@Bob@Carol", {{0, 4}}},
    };
    for (const auto& [text, mentions] : cases)
        EXPECT_EQ(mentionsIn(text), mentions) << text.toStdString();
}

TEST_F(Bubbles, AHugeTextKeepsItsWidthItsLinesAndItsPositions)
{
    const qreal line = flowOf("a").size().height();
    // There is no space to break at, so the word itself must be split to stay within 400.
    const auto word = flowOf(QString(100'000, 'W'));
    EXPECT_LE(word.size().width(), 400);
    EXPECT_EQ(word.positionAt({400, word.size().height() - 1}), 100'000);
    // Each \r\n is one break, not two: 9,999 breaks make 10,000 lines.
    EXPECT_EQ(flowOf(QString("a\r\n").repeated(9'999) + 'a').size().height(), 10'000 * line);
    // Two thousand combining accents on one letter must not make its line taller.
    EXPECT_EQ(flowOf('e' + QString(2'000, QChar(0x0301))).size().height(), line);
}

} // namespace
} // namespace jorvex
