/*
 * Checks how presses, strokes, double clicks and the wheel move, zoom, change or close a photo.
 * The fixture feeds positions to the gestures and collects the signals as text, with time frozen
 * so that a click can be told from a double click.
 */
#include "shared/viewer/PhotoGestures.h"

#include "core/services/media/MediaReference.h"

#include "support/Testing.h"

namespace jorvex {
namespace {

class Gestures : public ContainerTest {
protected:
    Gestures()
    {
        Clock::freeze();
        photo.emplace();
        photo->setViewport({1600, 900});
        // At 400 by 300 the photo is shown three times as large, 1200 by 900, which leaves a black
        // bar of 200 on either side.
        photo->setImageSize({400, 300});
        QObject::connect(&*photo, &PhotoGestures::dismissed, [this] { heard += "dismissed"; });
        QObject::connect(&*photo, &PhotoGestures::swiped,
                         [this](int delta) { heard += QString::number(delta); });
    }

    /// What comes of pressing in the middle and letting go that far away.
    QString stroke(QPointF distance)
    {
        photo->press(middle);
        photo->release(middle + distance);
        // The pause lets a delayed outcome arrive before it is read, and keeps the next press from
        // counting as a second click.
        Clock::advance(1s);
        return std::exchange(heard, {});
    }

    const QPointF middle{800, 450};
    std::optional<PhotoGestures> photo;
    QString heard;
};

TEST_F(Gestures, AStrokeDismissesStepsOrDoesNothing)
{
    EXPECT_EQ(stroke({}), "") << "the click that opened it";
    // A vertical stroke must go beyond 100 to dismiss. A sideways one steps from 55 on, but only
    // if it is clearly more sideways than vertical: 39 down still steps, 40 does not. Moving right
    // gives -1, moving left 1.
    const std::pair<QPointF, QString> cases[] = {
        {{}, "dismissed"}, {{0, 100}, ""}, {{0, -101}, "dismissed"}, {{54, 0}, ""},
        {{55, 39}, "-1"},  {{55, 40}, ""}, {{-55, 0}, "1"},
    };
    for (const auto& [distance, outcome] : cases) {
        EXPECT_EQ(stroke(distance), outcome) << distance.x() << ',' << distance.y();
        EXPECT_EQ(photo->drag(), 0);
    }
}

TEST_F(Gestures, ADoubleClickZoomsWithoutClosingAndAZoomedPhotoOnlyPans)
{
    Clock::advance(1s);
    photo->press(middle);
    photo->release(middle);
    // The second press comes before any time has passed, so the first click must not dismiss. The
    // stroke below would return that signal too, as it empties all that was heard.
    photo->press(middle);
    photo->toggleZoom(middle);
    photo->release(middle);
    EXPECT_EQ(photo->zoom(), 3);

    EXPECT_EQ(stroke({5000, 5000}), "");
    // At zoom 3 the photo's left edge, 200 unzoomed, lies at 600, so an offset of -600 brings it
    // to the window's edge. The drag of 5000 is stopped there.
    EXPECT_EQ(photo->offset(), QPointF(-600, 0)) << "its own left edge, not the black bar's";
    photo->setViewport({1500, 900});
    EXPECT_EQ(photo->zoom(), 1);
}

TEST_F(Gestures, ALongPhotoStaysCentredAndIsNeverDraggedAway)
{
    photo->setImageSize({100, 400});
    EXPECT_EQ(stroke({0, 300}), "");
    photo->wheel({0, 0}, 240);
    EXPECT_GT(photo->zoom(), 1);
    // The photo is narrower than the window, so it stays centred though the wheel turned at the
    // corner: 800 * zoom + offset is 800 again.
    EXPECT_DOUBLE_EQ(photo->offset().x(), 800 * (1 - photo->zoom()));
    EXPECT_EQ(photo->offset().y(), 0);
    photo->zoomAround(middle, 1000);
    EXPECT_EQ(photo->zoom(), 32);
}

TEST_F(Gestures, TheSamePictureGivenAgainKeepsItsZoomAndAnotherStartsUnzoomed)
{
    const auto picture = MediaReference::localFile("a.png");
    photo->setImage(QVariant::fromValue(picture));
    photo->zoomAround(middle, 1.5);
    // The message's row changes, as when its picture loads after a retry, and gives the same picture again.
    photo->setImage(QVariant::fromValue(MediaReference::localFile("a.png")));
    EXPECT_EQ(photo->zoom(), 1.5);
    photo->setImage(QVariant::fromValue(MediaReference::localFile("b.png")));
    EXPECT_EQ(photo->zoom(), 1);
}

} // namespace
} // namespace jorvex
