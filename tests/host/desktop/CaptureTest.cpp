/*
 * Exercises the capture channel on a live desktop: xdotool supplies most of the pointer and key
 * input, and colours read off the screen tell what is shown. A blue window with the red main
 * window on top gives known colours to look for. The picker tests open a capture, act on it and
 * then await the pending answer, while the pin tests put a yellow picture at the pointer and
 * follow its pixels. The screen changes some time after an input, so the first look at a new state
 * waits, and further looks at the same state can read at once.
 */
#include "host/ChannelTest.h"

#include <QScreen>

namespace jorvex::host {
namespace {

using channel::captureChannel;

// The title must match exactly, so asking for the picker's title does not also find pins, whose
// title merely ends with it.
QList<QWindow*> visibleWindows(const QString& title)
{
    auto windows = QGuiApplication::topLevelWindows();
    windows.removeIf([&](QWindow* window) { return window->title() != title || !window->isVisible(); });
    return windows;
}

/// The red main window lies on a blue one. All coordinates are physical pixels.
class TwoWindows : public ChannelTest {
protected:
    static constexpr QPoint onBlue{150, 150};
    static constexpr QPoint onRed{500, 400};
    static constexpr QPoint onDesktop{1400, 800};

    TwoWindows()
    {
        // The pointer leaves first, so that neither window appears beneath it. The red window is
        // shown last and thus lies on top.
        movePointer(onDesktop);
        other.showAt(logical({100, 100, 800, 600}));
        window.showAt(logical({400, 300, 300, 200}));
    }

    // At a scale of 2, {100, 100, 800, 600} becomes {50, 50, 400, 300}.
    QRect logical(QRect rect) const { return {rect.topLeft() / scale, rect.size() / scale}; }

    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    PlainWindow other{Qt::blue};
};

class RegionCapture : public TwoWindows {
protected:
    Task<MethodResult> openPicker(bool hideWindow = false)
    {
        // The answer stays pending while the picker is open, so it is returned without being
        // awaited. Dimming takes the blue from 255 down to 0x87, or 135.
        const auto answer = send(captureChannel, "capture", QVariantMap{{"hideWindow", hideWindow}});
        EXPECT_EVENTUALLY(screenColour(onBlue), Eq("#000087"));
        // There must be exactly one picker and it must have the focus, or a key sent next would go
        // elsewhere.
        EXPECT_EVENTUALLY(visibleWindows("截图"), ElementsAre(Eq(QGuiApplication::focusWindow())));
        return answer;
    }

    static QImage pictureOf(const Task<MethodResult>& answer)
    {
        return QImage::fromData(await(answer).value.toByteArray(), "PNG");
    }

    void expectMainWindowBack()
    {
        EXPECT_THAT(visibleWindows("截图"), IsEmpty());
        // The red window covers x 400 to 699 and y 300 to 499, so these are its first and last
        // pixels.
        EXPECT_EVENTUALLY(screenColour({400, 300}), Eq("#ff0000"));
        EXPECT_EVENTUALLY(screenColour({699, 499}), Eq("#ff0000"));
        EXPECT_EVENTUALLY(window.isActive(), IsTrue());
    }
};

TEST_F(RegionCapture, ADragGivesTheFrozenPixelsBetweenItsEnds)
{
    const auto answer = openPicker();
    EXPECT_EQ(describe(call(captureChannel, "capture")), "busy: Already selecting");
    // Both ends count: x 351 to 451 gives 101 columns and y 351 to 401 gives 51 rows. The drag
    // runs up and to the left, so its end becomes the picture's top left corner.
    xdotool("mousemove 451 401 mousedown 1 mousemove 420 380 mousemove 351 351");
    EXPECT_EVENTUALLY(screenColour({349, 351}), Eq("#002d23"));
    EXPECT_EQ(screenColour({350, 351}), "#00e098");
    EXPECT_EQ(screenColour({351, 351}), "#00e098");
    EXPECT_EQ(screenColour({352, 352}), "#0000ff");
    EXPECT_EQ(screenColour({600, 310}), "#870000");
    xdotool("mouseup 1");

    const auto picture = pictureOf(answer);
    ASSERT_EQ(picture.size(), QSize(101, 51));
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_EQ(picture.pixelColor(0, 0), Qt::blue);
    // Column 49 is screen x 351 + 49 = 400, the red window's left edge; column 48 lies just
    // outside it.
    EXPECT_EQ(picture.pixelColor(49, 0), Qt::red);
    EXPECT_NE(picture.pixelColor(48, 0), Qt::red);
    EXPECT_EQ(picture.pixelColor(100, 50), Qt::red);
    expectMainWindowBack();
}

TEST_F(RegionCapture, AClickGivesTheTopmostWindowWithItsFrame)
{
    const auto answer = openPicker();
    movePointer(onRed);
    EXPECT_EVENTUALLY(screenColour({410, 310}), Eq("#ff0000"));
    xdotool("click 1");
    const auto picture = pictureOf(answer);
    // frameGeometry() is in logical units, hence the scale; 2 pixels are left for rounding.
    EXPECT_NEAR(picture.width(), window.frameGeometry().width() * scale, 2);
    EXPECT_NEAR(picture.height(), window.frameGeometry().height() * scale, 2);
    // The red area alone is 200 high, so anything more is the frame.
    EXPECT_GT(picture.height(), 200);
    EXPECT_EQ(picture.pixelColor(picture.rect().center()), Qt::red);
}

TEST_F(RegionCapture, LeavesTheMainWindowOutWhenAsked)
{
    const auto answer = openPicker(true);
    xdotool("mousemove 500 400 click 1");
    const auto picture = pictureOf(answer);
    // The click lands where the main window was, so the blue one is taken, 800 wide plus its
    // frame. Its centre is near (500, 400), which would be red had the main window been caught.
    EXPECT_GT(picture.width(), 800);
    EXPECT_EQ(picture.pixelColor(picture.rect().center()), Qt::blue);
    expectMainWindowBack();
}

TEST_F(RegionCapture, EveryWayOutAnswersNullAndRestoresTheWindow)
{
    // Escape, the right button, a click where no window lies, a drag without height, and the focus
    // going to another window.
    const QString waysOut[] = {"key Escape", "click 3", "mousemove 1400 800 click 1",
                               "mousemove 1300 800 mousedown 1 mousemove 1400 800 mouseup 1",
                               QString("windowfocus %1").arg(other.winId())};
    for (const auto& input : waysOut) {
        SCOPED_TRACE(qPrintable(input));
        const auto answer = openPicker(true);
        xdotool(input);
        EXPECT_EQ(describe(await(answer)), "null");
        expectMainWindowBack();
    }
}

TEST_F(RegionCapture, CanBeCancelledWhileTheWindowIsStillHiding)
{
    // openPicker would wait for the dimmed screen, so the call is sent directly and the click
    // follows at once.
    const auto answer = send(captureChannel, "capture", QVariantMap{{"hideWindow", true}});
    EXPECT_FALSE(window.isVisible());
    xdotool("click 3");
    EXPECT_EQ(describe(await(answer)), "null");
    expectMainWindowBack();
}

TEST_F(RegionCapture, GoesWithItsChannelUnanswered)
{
    // The callback fails the test if it ever runs. Destroying the channels must close the picker,
    // seen by the blue regaining its full brightness, without giving an answer.
    messenger.invoke(captureChannel, {"capture"}, [](auto) { ADD_FAILURE() << "answered"; });
    EXPECT_EVENTUALLY(screenColour(onBlue), Eq("#000087"));
    channels.reset();
    EXPECT_EVENTUALLY(screenColour(onBlue), Eq("#0000ff"));
}

class Pins : public TwoWindows {
protected:
    /// Yellow, 80 by 60, with a hole in its top left corner.
    void pinAt(QPoint point)
    {
        auto picture = filled({80, 60}, Qt::yellow);
        for (int index = 0; index < 20 * 20; ++index)
            picture.setPixelColor(index % 20, index / 20, Qt::transparent);
        // The point becomes the picture's pixel (40, 30), outside the 20 by 20 hole, so it must
        // turn yellow.
        movePointer(point);
        EXPECT_EQ(describe(call(captureChannel, "pin", QVariantList{80, 60, rgbaOf(picture)})), "true");
        EXPECT_EVENTUALLY(screenColour(point), Eq("#ffff00"));
    }
};

TEST_F(Pins, AppearPixelForPixelAroundThePointerAndCanBeDragged)
{
    pinAt({200, 200});
    // Centred on (200, 200), the pin covers x 160 to 239 and y 170 to 229. (160, 190) is in the
    // first row below the hole, and (165, 175) lies in the hole, where the blue shows through.
    EXPECT_EQ(screenColour({239, 229}), "#ffff00");
    EXPECT_EQ(screenColour({240, 229}), "#0000ff");
    EXPECT_EQ(screenColour({160, 190}), "#ffff00");
    EXPECT_EVENTUALLY(screenColour({165, 175}), Eq("#0000ff"));
    EXPECT_TRUE(window.isActive());

    xdotool("mousedown 1 mousemove 220 220 mousemove 500 400 mouseup 1");
    // The pointer moved by (300, 200) and so did the pin's last pixel, from (239, 229).
    EXPECT_EVENTUALLY(screenColour({539, 429}), Eq("#ffff00"));
    EXPECT_EVENTUALLY(screenColour({200, 200}), Eq("#0000ff"));
}

TEST_F(Pins, KeepWholeOnTheScreenNearItsEdge)
{
    // In the screen's pixels, as the pointer and the colours are.
    const auto area = QGuiApplication::primaryScreen()->availableGeometry().size() * scale;
    const QPoint corner(area.width() - 1, area.height() - 1);
    // Pushed back, the pin covers the last 80 columns and 60 rows. The two points checked are its
    // pixels (30, 10) and (9, 49), beside and below the hole, and both lie outside a pin centred
    // on the pointer.
    pinAt(corner - QPoint(10, 10));
    // Centred on the pointer it would reach 30 beyond the right edge and 20 beyond the lower one.
    EXPECT_EQ(screenColour(corner - QPoint(49, 49)), "#ffff00");
    EXPECT_EQ(screenColour(corner - QPoint(70, 10)), "#ffff00");
}

TEST_F(Pins, CloseOneByOne)
{
    for (const int x : {200, 300, 800})
        pinAt({x, 600});
    const auto pins = [] { return visibleWindows("Jorvex截图"); };

    // A right click, a double click and Escape each close one pin. The last pin first needs a
    // plain click to get the focus, without which the key would not reach it.
    xdotool("mousemove 200 600 click 3");
    EXPECT_EVENTUALLY(pins(), SizeIs(2));
    xdotool("mousemove 300 600 click --repeat 2 --delay 1 1");
    EXPECT_EVENTUALLY(pins(), SizeIs(1));
    xdotool("mousemove 800 600 click 1");
    EXPECT_EVENTUALLY(pins(), ElementsAre(Eq(QGuiApplication::focusWindow())));
    xdotool("key Escape");
    EXPECT_EVENTUALLY(pins(), IsEmpty());
}

} // namespace
} // namespace jorvex::host
