/*
 * Tests how countdown messages and GIFs are read: the countdown's text, the caption marker, the
 * check for a GIF and the timeline of its frames. Helpers build the countdown line and the bytes
 * of a GIF. A timeline is parsed from such bytes once and then asked which frame a moment in
 * milliseconds falls on.
 */
#include "domain/chat/models/ChatCountdown.h"
#include "domain/chat/models/GifTimeline.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

QString countdown(const QString& seconds, const QString& title, const QString& color = "绿色")
{
    // Fills all three places in one pass, so a title that contains %1 stays as it is.
    return QString("[倒计时 · %1秒 · %2] %3").arg(seconds, color, title);
}

QByteArray word(int value)
{
    // Low byte first, as GIF stores its numbers: 300 gives 2c 01.
    return QByteArray(1, char(value)) + char(value >> 8);
}

/// A GIF with a colour table, a comment and one frame for each delay, and without a trailer.
QByteArray gif(const QList<int>& delays, int width = 1, int height = 1)
{
    auto bytes =
        "GIF89a" + word(width) + word(height) + QByteArray::fromHex("800000 000000ffffff 21fe 013b 00");
    for (const int delay : delays)
        bytes += QByteArray::fromHex("21f9 04 00") + word(delay) +
                 QByteArray::fromHex("00 00 2c 00000000 0100 0100 00 02 024401 00");
    return bytes;
}

TEST(ChatCountdown, AcceptsOnlyItsExactGrammar)
{
    // One visible character of eight UTF-16 units. Thirty fit in a title and 31 do not, while an a
    // with 512 accents, also one visible character, is refused for its length.
    const auto family = QString("👨‍👩‍👧");
    EXPECT_EQ(ChatCountdown::tryParse(countdown("86400", "新年")), (ChatCountdown{"新年", 86400, "green"}));
    EXPECT_TRUE(ChatCountdown::tryParse(countdown("1", family.repeated(30), "红金")));
    for (const auto& text :
         {countdown("0", "a"), countdown("05", "a"), countdown("86401", "a"), countdown("5", "a", "紫色"),
          countdown("5", " a"), countdown("5", "a "), countdown("5", "a\n"), countdown("5", "a\tb"),
          countdown("5", QString("a") + QChar(0x202e) + 'b'), countdown("5", family.repeated(31)),
          countdown("5", 'a' + QString(512, QChar(0x301)))})
        EXPECT_FALSE(ChatCountdown::tryParse(text)) << qPrintable(text);
}

TEST(CountdownGif, TheMarkerIsAddedOnceAndNeverShown)
{
    // The marker does not count behind other text or with an exclamation mark right after it.
    for (const QString caption : {"", "Go", "see [同步倒计时 GIF]", "[同步倒计时 GIF]!"}) {
        const auto marked = countdownGifCaption(caption);
        EXPECT_FALSE(isCountdownGif(caption));
        EXPECT_TRUE(isCountdownGif(marked));
        EXPECT_EQ(countdownGifCaption(marked), marked);
        EXPECT_EQ(gifDisplayCaption(marked), caption);
    }
}

TEST(Gif, IsToldByItsAddressOrItsSignature)
{
    for (const auto* source : {"/a.GIF?w=1", "a.gif#x", "data:image/gif;base64,AA"})
        EXPECT_TRUE(isGifSource(source)) << source;
    for (const auto* source : {"", "/a.png?b.gif", "data:image/png;a.gif"})
        EXPECT_FALSE(isGifSource(source)) << source;

    const QTemporaryDir folder;
    QFile file(folder.filePath("picture"));
    EXPECT_THROW(isGifFile(file.fileName()), std::runtime_error);
    // Unbuffered, so each write has reached the file before isGifFile looks at it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    file.write("GIF87");
    EXPECT_FALSE(isGifFile(file.fileName()));
    file.write("a");
    EXPECT_TRUE(isGifFile(file.fileName()));
}

TEST(GifTimeline, FindsTheFrameOfAMoment)
{
    using Position = GifTimeline::Position;
    const auto timeline = GifTimeline::parse(gif({0, 1, 5, 20}));
    // Delays are in hundredths of a second, and 0 and 1 are played as 10: 100 + 100 + 50 + 200 ms.
    EXPECT_THAT(timeline.frameEndsMs, ElementsAre(100, 200, 250, 450));
    // A loop lasts 450 ms, so 460 is 10 ms into frame 0 with 90 left. Played once, it rests on the
    // last frame. Before the start frame 0 waits, at -50 for 50 + 100 ms. A frame's end belongs to
    // the next one, so 250 is already frame 3.
    EXPECT_EQ(timeline.at(460, false), (Position{false, 0, 90}));
    EXPECT_EQ(timeline.at(450, true), (Position{true, 3}));
    EXPECT_EQ(timeline.at(-50, false), (Position{false, 0, 150}));
    EXPECT_EQ(timeline.at(250, false), (Position{false, 3, 200}));
    // A single frame has no next one to wait for, and bytes behind the trailer are ignored.
    EXPECT_EQ(GifTimeline::parse(gif({300}) + ";junk").at(5000, false), Position());
}

TEST(GifTimeline, RefusesWhatIsMalformedOrOversized)
{
    // 32,000,000 pixels pass and one more row fails. 65535 squared does not fit a signed 32-bit
    // integer, so it must not slip through as a negative product.
    EXPECT_EQ(GifTimeline::parse(gif({5}, 8000, 4000)).height, 4000);
    for (const QByteArray& bytes : {gif({}), gif({5}, 0), gif({5}, 8000, 4001), gif({5}, 65535, 65535),
                                    gif(QList<int>(10'001, 5)), gif({5}).append('?')})
        EXPECT_THROW(GifTimeline::parse(bytes), GifFormatError);
    // One frame only, because a cut between two frames would leave a complete, shorter GIF.
    const auto whole = gif({5});
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_THROW(GifTimeline::parse(whole.first(length)), GifFormatError) << length;
}

} // namespace
} // namespace jorvex
