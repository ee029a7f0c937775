#include "shared/media/Picture.h"
#include "Scene.h"
#include "shared/media/VideoSource.h"

#include <QThreadPool>

namespace jorvex {
namespace {

const QString red = "#ff0000";
const QString blue = "#0000ff";
const QString white = "#ffffff";

class Pictures : public SceneTest {
protected:
    Picture& show(const QVariant& source, const QByteArray& more = {})
    {
        // The extra text goes inside the braces, so it must be QML properties parted by
        // semicolons. The source is passed as a value, which lets a MediaReference through as well
        // as a text. The cast holds because the root element is a Picture.
        return static_cast<Picture&>(
            create("Picture { width: 100; height: 100; " + more + "}", {{"source", source}}));
    }

    const QByteArray wide = encodedPicture({2000, 1000}, Qt::red);
};

TEST_F(Pictures, AreFetchedAndDecodedAtTheSizeShown)
{
    auto& picture = show(hosted("images", "a.png", wide), "radius: 30; topLeftRadius: 0");
    ASSERT_EVENTUALLY(picture.status(), Eq(Picture::Ready));
    EXPECT_EQ(downloads().last().query("w"), "480");
    // The 2:1 picture has to cover a square of 100, so its height decides: 128 high makes it 256
    // wide. Further down, fitted inside a square of 600, its width decides and becomes 608. Both
    // are multiples of 32 just above the size shown.
    EXPECT_EQ(picture.image().size(), QSize(256, 128));
    // The corners run clockwise from the top left, then comes the middle of the lower edge. The
    // top left one is red because its own radius of 0 overrides the common 30.
    EXPECT_THAT(
        (QStringList{colorAt(1, 1), colorAt(98, 1), colorAt(98, 98), colorAt(1, 98), colorAt(50, 98)}),
        ElementsAre(red, white, white, white, red));

    picture.setProperty("fit", Picture::Contain);
    // Fitted whole, the picture is 100 by 50 and lies between y 25 and 75, so 20 is background and
    // 30 is picture.
    EXPECT_THAT((QStringList{colorAt(50, 20), colorAt(50, 30)}), ElementsAre(white, red));

    picture.setWidth(600);
    picture.setHeight(600);
    EXPECT_EVENTUALLY(picture.image().width(), Eq(608));
    EXPECT_EQ(downloads().last().query("w"), "1280");
}

TEST_F(Pictures, OfOneSourceEachKeepsTheCornersAndSizeThatItIsShownWith)
{
    const auto source = hosted("images", "a.png", wide);
    auto& round = show(source, "radius: 30");
    auto& square =
        static_cast<Picture&>(create("Picture { x: 100; width: 60; height: 100 }", {{"source", source}}));
    ASSERT_EVENTUALLY(round.status() == Picture::Ready && square.status() == Picture::Ready, true);
    // The second view covers x 100 to 159. The white pixel at 161 shows that the wide picture is
    // cropped to the view and does not spill over.
    EXPECT_THAT((QStringList{colorAt(1, 1), colorAt(101, 1), colorAt(158, 98), colorAt(161, 50)}),
                ElementsAre(white, red, red, white));

    // Swapping the radii must show in the next frame, though both views have the same source:
    // corners belong to the view, not to the shared picture.
    square.setProperty("radius", 30);
    round.setProperty("radius", 0);
    EXPECT_THAT((QStringList{colorAt(1, 1), colorAt(101, 1), colorAt(130, 50)}),
                ElementsAre(red, white, red));
}

TEST_F(Pictures, ATextNeverOpensALocalFile)
{
    const auto path = scratchFile("a.png", wide);
    // A path that arrives as plain text, as it could in a message, must end in an error even
    // though the file exists. Only a reference made by Media.localFile opens it.
    auto& picture = show(path);
    EXPECT_EVENTUALLY(picture.status(), Eq(Picture::Error));

    auto& own = create("Picture { property string path; width: 9; height: 9; source: Media.localFile(path) }",
                       {{"path", path}});
    // The natural size is that of the original, however small the view is.
    EXPECT_EVENTUALLY(own.property("naturalSize").toSize(), Eq(QSize(2000, 1000)));
}

TEST_F(Pictures, ASlowAnswerDoesNotReplaceANewerPicture)
{
    server.faults().hold("GET /uploads/*");
    const auto slow = hosted("images", "a.png", wide);
    auto& picture = show(slow);
    // The witness waits for the same slow picture. Once it is ready, the late answer has certainly
    // been handled, so the colour check cannot pass merely by coming too early.
    auto& witness = show(slow, "x: 100");
    // Two views of one source share a single request.
    ASSERT_EVENTUALLY(server.faults().heldCount(), Eq(1));

    picture.setProperty("source", hosted("images", "b.png", encodedPicture({9, 9}, Qt::blue)));
    ASSERT_EVENTUALLY(picture.status(), Eq(Picture::Ready));
    server.faults().release();
    ASSERT_EVENTUALLY(witness.status(), Eq(Picture::Ready));
    EXPECT_EQ(colorAt(50, 50), blue);
}

TEST_F(Pictures, AThumbnailStandsInForTheOriginalAndBothGoAtSignOut)
{
    const auto path = hosted("images", "a.png", wide);
    auto& thumbnail = show(path);
    ASSERT_EVENTUALLY(thumbnail.status(), Eq(Picture::Ready));

    server.faults().hold("GET /uploads/*");
    auto& original = show(path, "x: 100; fullSize: true");
    ASSERT_EVENTUALLY(server.faults().heldCount(), Eq(1));
    // The thumbnail is drawn while the original still loads, so a visible picture does not mean
    // that the status is Ready.
    EXPECT_EQ(original.status(), Picture::Loading);
    EXPECT_EQ(colorAt(150, 50), red);
    server.faults().release();
    EXPECT_EVENTUALLY(original.image().width(), Eq(2000));

    api().clearToken();
    // The pictures must be gone as soon as the token is, with no event loop in between; the status
    // may follow later.
    EXPECT_FALSE(thumbnail.hasImage() || original.hasImage());
    EXPECT_EVENTUALLY(original.status(), Eq(Picture::Error));
}

TEST_F(Pictures, AnAnimationLoopsOnlyInSight)
{
    // One pixel, red and then blue, for a tenth of a second each.
    const auto gif = QByteArray::fromHex("47494638396101000100800000ff00000000ff"
                                         "21f904000a0000002c0000000001000100000202440100"
                                         "21f904000a0000002c00000000010001000002024c01003b");
    Clock::freeze();
    auto& picture = show(QVariant::fromValue(MediaReference::fromBytes(gif)));
    // Each call moves the frozen clock on by one frame of the animation and draws the window, so
    // repeated polling walks through the loop.
    const auto later = [&] {
        Clock::advance(100ms);
        return colorAt(50, 50);
    };
    for (const auto& color : {red, blue, red, blue})
        ASSERT_EVENTUALLY(later(), Eq(color));

    picture.setY(500);
    // The picture learns that it is out of sight when a frame is drawn. Then a decoding still
    // under way has to finish and be delivered, or it would change the image after the key is
    // taken.
    frame();
    QThreadPool::globalInstance()->waitForDone();
    settle();
    const auto resting = picture.image().cacheKey();
    // Time for ten frames passes. An unchanged key means that no new image was set.
    Clock::advance(1s);
    QThreadPool::globalInstance()->waitForDone();
    settle();
    EXPECT_EQ(picture.image().cacheKey(), resting);

    picture.setY(0);
    EXPECT_EVENTUALLY(later(), Eq(red));
    EXPECT_EVENTUALLY(later(), Eq(blue));
}

TEST_F(Pictures, AVideoSourceLetsGoOfItsFileWhenTheSessionEnds)
{
    auto& video =
        static_cast<VideoSource&>(create("VideoSource {}", {{"source", hosted("videos", "a.mp4", "clip")}}));
    ASSERT_EVENTUALLY(video.status(), Eq(VideoSource::Ready));
    EXPECT_EQ(contentOf(video.url().toLocalFile()), "clip");
    EXPECT_EQ(video.progress(), 1);

    api().clearToken();
    // The session's end takes effect at once: the status is read, and the temporary file looked
    // for, without waiting.
    EXPECT_EQ(video.status(), VideoSource::Error);
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

} // namespace
} // namespace jorvex
