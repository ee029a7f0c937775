/*
 * Drives the screenshot editor from capture to result, with real pointer moves and real screen
 * pixels. The first test captures part of another window, reads its text, covers it and sends the
 * picture, then checks the pixels that the server holds. The second opens the editor directly on a
 * picture and goes through each way of saving, copying, translating, pinning and adding, checking
 * the status line after each. Marks made along the way add up, so the final picture depends on the
 * order of the steps.
 */
#include "core/utils/BuildInfo.h"
#include "features/chat/screenshot/MarkupCanvas.h"
#include "features/chat/screenshot/Screenshot.h"
#include "host/ChannelTest.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "support/window/Browser.h"
#include "tools/devserver/Uploads.h"

#include <QClipboard>
#include <QTest>

namespace jorvex {
namespace {

/// Another program's window: black text on white, above a blue band.
class Notice : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect({}, size()), Qt::white);
        // The band starts at y = 100 and reaches past the bottom edge, where the window cuts it
        // off.
        painter.fillRect(0, 100, width(), height(), Qt::blue);
        QFont font;
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QRect(20, 20, 280, 80), "Meet me at the station\n今天下午三点开会");
    }
};

// Turns positions given as fractions of the picture into pointer moves, so the tests do not depend
// on where the editor places or scales it.
class Screenshots : public Journey {
protected:
    /// Where a fraction of the screenshot lies in the window.
    QPoint onCanvas(QPointF fraction) const
    {
        const auto& canvas = static_cast<MarkupCanvas&>(item("screenshot-canvas"));
        const auto area = canvas.mapRectToScene(canvas.pictureRect());
        // (0, 0) is the top left corner and (1, 1) the bottom right; a larger fraction lands
        // outside the picture.
        return (area.topLeft() + QPointF(fraction.x() * area.width(), fraction.y() * area.height()))
            .toPoint();
    }

    // The button "Add to Message" is disabled while a stroke is being drawn. Waiting for it to go
    // off and on again shows that the press and the release have both been handled before the next
    // step.
    void dragWithPointer(QPointF from, QPointF to)
    {
        movePointer(window().mapToGlobal(onCanvas(from)));
        xdotool("mousedown 1");
        movePointer(window().mapToGlobal(onCanvas(to)));
        EXPECT_EVENTUALLY(find("Add to Message")->isEnabled(), false);
        xdotool("mouseup 1");
        EXPECT_EVENTUALLY(find("Add to Message")->isEnabled(), true);
    }

    // The status of the previous action may still be on show, so two calls in a row need different
    // texts; with equal ones the second would pass without waiting.
    void finishWith(const QString& button, const QString& status)
    {
        click(button);
        EXPECT_EVENTUALLY(textOf("screenshot-status"), status);
    }

    // Replaces the worker's handler, so each call decides what the recognitions after it find. The
    // text is captured by value because the handler runs after this method has returned.
    void recognizeAs(const QByteArray& text)
    {
        messenger.setHandler(channel::workerChannel, [text](const auto&, const channel::Reply& reply) {
            reply(channel::MethodResult::success(text));
        });
    }

    static Task<QByteArray> edit(const QByteArray& png)
    {
        return editScreenshot(png, [](const QByteArray&) { return readyTask(false); });
    }
};

TEST_F(Screenshots, ARegionIsReadAndMaskedAndBobGetsOnlyTheMask)
{
    const auto chatId = server.as("bob").chatWith("alice");
    server.as("bob").sendText(chatId, "Hello");
    Notice notice;
    notice.setGeometry(1260, 60, 320, 220);
    notice.show();
    signIn("alice");
    openChat("Bob");
    window().setPosition(20, 60);
    const auto corner = notice.position();
    ASSERT_EVENTUALLY(host::screenColour(corner + QPoint(5, 150)), "#0000ff");

    movePointer({800, 950});
    click("Screenshot");
    // The capture layer darkens the screen, so the band's blue drops from ff to 87. Dragging
    // before that would act on the windows below.
    ASSERT_EVENTUALLY(host::screenColour(corner + QPoint(5, 150)), "#000087");
    movePointer(corner);
    xdotool("mousedown 1");
    // Both end pixels belong to the region: 0 to 299 and 0 to 199 make the 300 by 200 that is
    // checked at the end.
    movePointer(corner + QPoint(299, 199));
    xdotool("mouseup 1");
    item("screenshot-canvas");
    ASSERT_EVENTUALLY(window().isActive(), true);

    click("Extract Text / Translate");
    // recognizeAs is not called in this test, and the recognition gets up to two minutes.
    ASSERT_TRUE(waitUntil([&] { return shows("recognized-text"); }, 120s));
    screenshots("screenshot-text");
    finishWith("Copy Text", "Text copied");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Meet me at the station\n今天下午三点开会");

    click("Cover");
    click("Color");
    screenshot("screenshot-colors");
    click("#4CAF50");
    // On 300 by 200 pixels this covers about x 6 to 294 and y 4 to 96: all of the text, and
    // nothing of the band that starts at 100.
    dragWithPointer({0.02, 0.02}, {0.98, 0.48});
    EXPECT_EQ(textOf("screenshot-status"), "");
    click("Add to Message");
    item("draft:screenshot.png");
    click("send");

    ASSERT_EVENTUALLY(server.chat(chatId).messages, SizeIs(2));
    const auto address = server.chat(chatId).messages.back().content.value("media")["url"].toString();
    const auto received =
        QImage::fromData(contentOf(devserver::uploadFile(server.backend(), QUrl(address).path())));
    ASSERT_EQ(received.size(), QSize(300, 200));
    // The checked area, x 10 to 289 and y 10 to 89, lies inside the cover and clear of its edges.
    // The two single pixels below lie outside it and must be unchanged.
    EXPECT_EQ(host::rgbaOf(received.copy(10, 10, 280, 80)), host::rgbaOf(host::filled({280, 80}, "#4CAF50")));
    EXPECT_EQ(received.pixelColor(2, 2), Qt::white);
    EXPECT_EQ(received.pixelColor(150, 150), Qt::blue);
}

TEST_F(Screenshots, EveryWayOutReportsHowItWent)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto png = encodedPicture({640, 360}, "#DDE6F0");
    signIn("alice");
    // The task stays open while the editor is used and ends with "Add to Message" further down,
    // where its result is awaited.
    const auto edited = edit(png);
    item("screenshot-canvas");

    chooser.saveTarget = scratchPath("shot.jpg");
    finishWith("Save As", "Use a file name that ends in .png");
    EXPECT_FALSE(QFile::exists(chooser.saveTarget));
    chooser.saveTarget = scratchPath("missing/shot.png");
    finishWith("Save As", "Something went wrong. Try again.");
    // The ending is compared without regard to case, so .PNG passes where .jpg did not. Nothing
    // has been drawn yet, and the file equals the input byte for byte.
    chooser.saveTarget = scratchPath("shot.PNG");
    finishWith("Save As", "Screenshot saved");
    EXPECT_EQ(contentOf(chooser.saveTarget), png);

    recognizeAs({});
    finishWith("Extract Text / Translate",
               "No text found. Select a smaller area or check the Windows recognition language packs.");
    Browser browser;
    // Each of these characters has a meaning in a query, so they must be encoded: + becomes %2B, &
    // %26, = %3D and # %23, while the space becomes +.
    recognizeAs("a+b &c=#");
    click("Extract Text / Translate");
    click("To Chinese");
    EXPECT_EVENTUALLY(browser.opened, ElementsAre("https://" + buildInfo::translatorHost() +
                                                  "/?sl=auto&tl=zh-CN&text=a%2Bb+%26c%3D%23&op=translate"));
    recognizeAs(QByteArray(8000, 'a'));
    click("Extract Text / Translate");
    finishWith("To English", "The text is too long. Crop it and translate it in parts.");

    click("Arrow");
    dragWithPointer({0.2, 0.7}, {0.5, 0.4});
    click("Text");
    QTest::mouseClick(&window(), Qt::LeftButton, {}, onCanvas({0.5, 0.3}));
    item("Add Text");
    type("Look here");
    click("Confirm");
    click("screenshot-shadow");
    item("Corners").forceActiveFocus();
    for (int step = 0; step < 10; ++step)
        press(Qt::Key_Right);
    item("Corners 20");
    click("Line width");
    screenshot("screenshot-widths");
    click("10");
    click("Ellipse");
    dragWithPointer({0.1, 0.1}, {0.3, 0.4});
    screenshots("screenshot-editor");

    finishWith("Copy Screenshot", "Screenshot copied");
    const auto pasted = runProgram("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    // The shadow adds 48 pixels to each dimension: 640 + 48 = 688 and 360 + 48 = 408.
    EXPECT_EQ(QImage::fromData(pasted).size(), QSize(688, 408));
    click("Crop");
    // Ends just beyond the picture's corner, so the crop has to cope with a point outside.
    dragWithPointer({0.25, 0.25}, {1.01, 1.01});
    screenshot("screenshot-crop");
    // The crop must be undone completely, since the result is compared with the picture copied
    // before it.
    click("Undo");
    click("Forward Screenshot");
    ASSERT_EVENTUALLY(find("Add to Message")->isEnabled(), true);
    finishWith("Pin to Screen (right-click closes)",
               "Pinned to the screen. Drag to move it, right-click to close it.");
    click("Add to Message");
    // Compares decoded pictures, so two PNG encodings of the same pixels count as equal.
    EXPECT_EQ(QImage::fromData(await(edited)), QImage::fromData(pasted));

    // Forty bytes hold the PNG signature and header but no complete image data, so decoding fails.
    const auto broken = edit(png.left(40));
    item("Could not load the screenshot");
    EXPECT_FALSE(item("Add to Message").isEnabled());
    // The editor speaks the interface's language, and follows a change of it.
    setLanguage(AppLanguage::zhTW);
    item("無法載入截圖");
    EXPECT_FALSE(item("放入輸入框").isEnabled());
    click("取消");
    // Cancelling ends the task with empty bytes instead of a picture.
    EXPECT_EQ(await(broken), "");
}

} // namespace
} // namespace jorvex
