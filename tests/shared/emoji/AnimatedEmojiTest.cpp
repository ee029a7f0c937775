/*
 * Covers animated emoji from the table of files, through splitting a text into pieces and drawing
 * Lottie frames, to the items that play them in a window. The library draws frames in the
 * background and shares them among views of one size; a view asks for them only when it is in
 * sight and then picks its frame by the clock. The fixture freezes that clock, so a frame changes
 * only when a test advances it. Views are built from short QML texts and waited for, since loading
 * and becoming visible take effect later.
 */
#include "core/constants/EmojiAnimations.h"
#include "core/platform/AppLifecycle.h"
#include "shared/emoji/EmojiTextItem.h"
#include "shared/emoji/LottieLibrary.h"
#include "shared/emoji/StickerPack.h"
#include "shared/emoji/VisibleLottie.h"
#include "support/Testing.h"

#include <QQmlComponent>

namespace jorvex {
namespace {

using enum EmojiTextPiece::Kind;

class AnimatedEmojiViews : public ContainerTest {
protected:
    // With the clock frozen, the frame number follows exactly from the time that a test lets pass.
    // The import path lets the QML texts find the Jorvex modules among the resources.
    AnimatedEmojiViews()
    {
        Clock::freeze();
        engine.addImportPath("qrc:/qml");
    }

    /// Shows the item, which calls itself "subject", in a white window of 300 by 200.
    template <class Item>
    Item& show(const QByteArray& item)
    {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick; import Jorvex.Emoji\nWindow { width: 300; height: 200; visible: true\n" + item +
                '}',
            {});
        // The component hands over what it creates, so the window is owned here, and a further
        // call replaces the one before.
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        // Creation gives null when the QML is wrong; throwing its message shows the mistake in the
        // test's report.
        if (!window)
            throw std::runtime_error(component.errorString().toStdString());
        return *window->findChild<Item*>("subject");
    }

    // Declared before the window so that it is destroyed after it, as the window's items need
    // their engine to the end.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST(EmojiTable, HoldsEveryCategoryAndItsPacks)
{
    EXPECT_EQ(EmojiAnimations::all().size(), 117);
    EXPECT_EQ(EmojiAnimations::findByEmoji("❤️")->path(), "assets/emoji/lottie/heart.json");
    EXPECT_EQ(EmojiAnimations::findByEmoji("👋")->file, "wave.json");
    // The table knows the heart only with the variation selector U+FE0F behind it; the bare heart
    // is another string.
    EXPECT_FALSE(EmojiAnimations::findByEmoji("❤") || EmojiAnimations::findByEmoji("😀"));

    QStringList packs;
    for (const auto& pack : StickerPack::builtIn())
        packs.append(
            QString("%1 %2 %3").arg(pack.localizedName(), pack.previewFile).arg(pack.stickerFiles.size()));
    EXPECT_THAT(packs, ElementsAre("Animated Faces joy.json 48", "Animated Animals cat.json 22",
                                   "Animated Nature rainbow.json 5", "Animated Gestures thumbs_up.json 17",
                                   "Animated Symbols heart.json 18"));
    // Built-in packs are named by their id in the user's language; an unknown id keeps the name it
    // came with.
    EXPECT_EQ((StickerPack{.id = "other", .name = "Own"}).localizedName(), "Own");
}

TEST(EmojiText, SplitsIntoLinksSingleEmojiAndTheRest)
{
    // A skin tone is not merged with the animated emoji before it but becomes a still piece, like
    // an emoji without an animation. A heart with its selector is split in two here. A link keeps
    // the emoji inside it but not the full stop that ends the sentence.
    const std::pair<QString, QList<EmojiTextPiece>> cases[] = {
        {"", {}},
        {"so😂funny", {{plain, "so"}, {animated, "😂"}, {plain, "funny"}}},
        {"😂🏻🦊", {{animated, "😂"}, {still, "🏻"}, {still, "🦊"}}},
        {"❤️", {{still, "❤"}, {plain, QChar(0xFE0F)}}},
        {"🔥 www.a.example/😂.", {{animated, "🔥"}, {plain, " "}, {link, "www.a.example/😂"}, {plain, "."}}},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(parseEmojiText(text), pieces) << qPrintable(text);
}

TEST_F(AnimatedEmojiViews, EveryAnimationShowsItsPictureAndMoves)
{
    // These three are checked in addition to the files that the table names.
    QStringList files{"waving_hand.json", "grinning_face.json", "sad.json"};
    for (const auto& entry : EmojiAnimations::all())
        files.append(entry.file);
    for (const auto& file : files) {
        const auto images = await(lottieLibraryProvider().frames(EmojiAnimations::getPath(file), 16)).images;
        // Also guards the look at image 7 below, which would be out of range in a shorter list.
        ASSERT_GE(images.size(), 30) << qPrintable(file);
        EXPECT_EQ(images.first().size(), QSize(16, 16));
        // Seven frames on, the picture must have changed, or the emoji would stand still.
        EXPECT_TRUE(images.first() != images.at(7)) << qPrintable(file);
        // A transparent corner shows that no background is drawn behind the emoji.
        EXPECT_EQ(images.first().pixelColor(0, 0).alpha(), 0) << qPrintable(file);
    }
}

// The first request keeps the library busy while the others queue up behind it, which makes their
// order visible.
TEST_F(AnimatedEmojiViews, AFirstFrameGoesAheadAndWhatNobodyWantsIsNotDrawn)
{
    auto& library = lottieLibraryProvider();
    bool isWanted = true;
    const auto running = library.frames("assets/emoji/lottie/joy.json", 24);
    // The question is put when this request's turn comes, not when it is made, so the flag may
    // still change while it waits.
    const auto dropped = library.frames("assets/emoji/lottie/dog.json", 24, [&] { return isWanted; });
    const auto waiting = library.frames("assets/emoji/lottie/cat.json", 24);
    // Asked for last, yet it must be ready by the time the whole animation requested before it is
    // done.
    const auto poster = library.firstFrame("assets/emoji/lottie/cat.json", 24);
    isWanted = false;
    const auto whole = await(waiting);
    ASSERT_TRUE(poster.isDone());
    EXPECT_EQ(poster.result(), whole.images.first());
    EXPECT_THAT(await(dropped).images, IsEmpty());
}

// Equal cache keys mean the same pixel data, not merely equal pictures. The second request comes
// while the first is loading and the third after it has finished.
TEST_F(AnimatedEmojiViews, ViewsOfOneSizeShareTheirFrames)
{
    const auto load = [] { return lottieLibraryProvider().frames("assets/emoji/lottie/joy.json", 24); };
    const auto first = load();
    const auto meanwhile = load();
    const auto pixels = await(first).images.first().cacheKey();
    EXPECT_EQ(await(meanwhile).images.first().cacheKey(), pixels);
    EXPECT_EQ(await(load()).images.first().cacheKey(), pixels);
}

TEST_F(AnimatedEmojiViews, AnAnimationLoadsAndRunsOnlyInSight)
{
    // The clipping parent is 100 high, so at y 97 only 3 of the 40 rows show, which does not count
    // as being in sight.
    auto& heart = show<VisibleLottie>(R"(Item { width: 100; height: 100; clip: true
        VisibleLottie { objectName: "subject"; y: 97; width: 40; height: 40; asset: EmojiAnimations.pathOf("❤️") } })");
    await(signalled(window.get(), &QQuickWindow::frameSwapped));
    await(lottieLibraryProvider().frames("assets/emoji/lottie/joy.json", 8)); // after any load of the heart
    settle();
    EXPECT_FALSE(heart.isLoaded());

    heart.setY(0);
    ASSERT_EVENTUALLY(heart.isRunning(), true);
    const auto centre = window->grabWindow().pixelColor(20, 20);
    EXPECT_TRUE(centre.red() > 200 && centre.green() < 100);
    // At 33 ms a frame, 330 ms lead to frame 10.
    Clock::advance(330ms);
    EXPECT_EQ(heart.frame(), 10);

    // Each entry hides the heart in its own way and brings it back. In the first, moving from 97
    // to 95 makes 5 rows visible, and that is enough to run.
    const std::function<void(bool)> hidings[] = {
        [&](bool hidden) { heart.setY(hidden ? 97 : 95); },
        [&](bool hidden) { heart.parentItem()->setVisible(!hidden); },
        [&](bool hidden) { heart.parentItem()->setOpacity(hidden ? 0 : 1); },
        [&](bool hidden) { heart.setProperty("playing", !hidden); },
        [&](bool hidden) {
            appLifecycleProvider().setState(hidden ? AppLifecycleState::hidden : AppLifecycleState::resumed);
        },
    };
    for (const auto& hide : hidings) {
        ASSERT_EVENTUALLY(heart.isRunning(), true);
        hide(true);
        ASSERT_EVENTUALLY(heart.isRunning(), false);
        // This second passes while the heart is hidden and must not count, which is why it still
        // stands at frame 10 after all five rounds.
        Clock::advance(1s);
        hide(false);
    }
    EXPECT_EQ(heart.frame(), 10);
}

// A name that climbs out of its folder is not accepted, even though it would lead back to an
// existing file. A valid asset given afterwards clears the failure.
TEST_F(AnimatedEmojiViews, AMissingAnimationFails)
{
    auto& view = show<VisibleLottie>(
        R"(VisibleLottie { objectName: "subject"; width: 40; height: 40; asset: EmojiAnimations.getPath("../lottie/joy.json") })");
    EXPECT_EVENTUALLY(view.hasFailed(), true);
    view.setProperty("asset", EmojiAnimations::getPath("joy.json"));
    EXPECT_EVENTUALLY(view.isLoaded() && !view.hasFailed(), true);
}

TEST(LottieFrames, AnAnimationThatCannotBePlayedGivesNoFrames)
{
    // The smallest animation that can be drawn: two frames, 64 high, without layers. Rate and
    // width come as text so that values such as 1e9 can be written as they are.
    const auto animation = [](const char* rate, const char* width) {
        return QString(R"({"v":"5.5.2","fr":%1,"ip":0,"op":2,"w":%2,"h":64,"layers":[]})")
            .arg(rate, width)
            .toUtf8();
    };
    const auto played = drawLottie(animation("30", "64"), "sound", 32, 2);
    ASSERT_EQ(played.images.size(), 2);
    EXPECT_EQ(played.images.first().size(), QSize(32, 32));
    // 1000 ms by 30 frames is 33.3, cut to whole milliseconds. At the enormous rate below the
    // result would be 0, so the period is kept at 1 ms.
    EXPECT_EQ(played.period, 33ms);
    EXPECT_EQ(drawLottie(animation("1e9", "64"), "quick", 32, 2).period, 1ms);
    // Scaled from 4096 to 32 the height of 64 would be half a pixel; a picture keeps at least one
    // row.
    EXPECT_EQ(drawLottie(animation("30", "4096"), "thin", 32, 1).images.value(0).size(), QSize(32, 1));
    // A rate or a width of zero, a negative rate and an excessive width all give an empty result
    // instead of an error.
    for (const auto& [rate, width] : {std::pair{"0", "64"}, {"-5", "64"}, {"30", "0"}, {"30", "100000"}})
        EXPECT_TRUE(drawLottie(animation(rate, width), "broken", 32, 2).images.isEmpty())
            << rate << " " << width;
}

TEST_F(AnimatedEmojiViews, ATextWrapsAroundItsEmojiAndDropsThoseBeyondItsLastLine)
{
    auto& text = show<EmojiTextItem>(
        R"(AnimatedEmojiText { objectName: "subject"; width: 100; emojiSize: 30; text: "😂😂😂😂😂😂😂\nwww.a.io" })");
    const auto gap = [&](int index) {
        const auto map = text.gaps().at(index).toMap();
        return QPointF(map["x"].toReal(), map["y"].toReal());
    };
    // Three emoji of 30 fit into a width of 100, so the seven take three lines. The third stands
    // at x 60 in the first line, the fifth at x 30 in the second, and the link follows in the
    // fourth, from y 90.
    ASSERT_EQ(text.gaps().size(), 7);
    EXPECT_EQ(gap(2), QPointF(60, 0));
    EXPECT_EQ(gap(4), QPointF(30, 30));
    EXPECT_EQ(text.linkAt({10, 100}), "www.a.io");
    EXPECT_EQ(text.linkAt({10, 10}), "");

    text.setProperty("maximumLineCount", 2);
    // Two lines have places for six, but one place is given up where the text is cut off.
    EXPECT_EQ(text.gaps().size(), 5);
    EXPECT_EQ(text.height(), 60);

    text.setProperty("text", "👨‍👩‍👧");
    // Three separate emoji would be 90 wide.
    EXPECT_LT(text.implicitWidth(), 40) << "a joined sequence is one picture";
}

} // namespace
} // namespace jorvex
