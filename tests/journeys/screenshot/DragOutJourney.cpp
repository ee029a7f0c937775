/*
 * Drags a photo out of the window with the real pointer and drops it on a second process, which
 * prints what it receives. A timer plays the hand during the drag: it watches the cursor to learn
 * whether the target accepts, and lets go when it does. The same photo is then dragged too short a
 * way and finally clicked, to show that the three gestures stay apart.
 */
#include "host/desktop/HostProcess.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "tools/devserver/Uploads.h"

#include <QTimer>

namespace jorvex {
namespace {

using DraggingOut = Journey;
using host::HostProcess;

TEST_F(DraggingOut, APhotoReachesAnotherProgramAndAClickStillOpensIt)
{
    const auto photo = encodedPicture({300, 200}, Qt::magenta);
    const auto chatId = server.as("bob").chatWith("alice");
    const QJsonObject media{{"url", devserver::storeUpload(server.backend(), "images", "a.png", photo)},
                            {"width", 300},
                            {"height", 200}};
    server.as("bob").sendText(
        chatId, "", {{"type", devserver::messageType::image}, {"content", QJsonObject{{"media", media}}}});
    HostProcess target;
    target.startWithProbe();
    signIn("alice");
    openChat("Bob");
    window().setPosition(390, 60);
    // The probe's window must really be on the screen before the drag, or there would be nothing
    // to drop on.
    ASSERT_EVENTUALLY(host::screenColour(HostProcess::inside), "#00ff00");
    const auto onPhoto = window().mapToGlobal(rectOf("imageBubble").center().toPoint());

    // The system's drag runs an event loop of its own, so the hand moves from a timer, and handles no events.
    QTimer hand;
    // An override cursor appears once the drag runs. The copy shape means that the target takes
    // the drop, so the button is released; with another shape the pointer keeps moving over the
    // target.
    hand.callOnTimeout([&, step = 0]() mutable {
        const auto* cursor = QGuiApplication::overrideCursor();
        if (cursor && cursor->shape() == Qt::DragCopyCursor) {
            hand.stop();
            QProcess::execute("xdotool", {"mouseup", "1"});
        } else if (cursor) {
            // The offset alternates between 1 and 0, so each tick is a real movement; setting the
            // same point again would tell the target nothing.
            const auto point = HostProcess::inside + QPoint(++step % 2, 0);
            QProcess::execute("xdotool",
                              {"mousemove", QString::number(point.x()), QString::number(point.y())});
        }
    });
    // Has to run before the button goes down, as the code after the press may not get its turn
    // until the drag ends.
    hand.start(20);
    movePointer(onPhoto);
    xdotool("mousedown 1 mousemove_relative 10 0");
    ASSERT_EVENTUALLY(target.lines().filter("dropped"), SizeIs(1));
    // The line is split at its first space, so a path that contains spaces stays whole.
    EXPECT_EQ(contentOf(target.lines().filter("dropped").first().section(' ', 1)), photo);
    // Still the root page: the drag was not also taken for a click, which would have opened the
    // photo.
    EXPECT_EQ(router().navigator()->depth(), 1);

    movePointer(onPhoto);
    // Ten pixels begin a drag but end it over the photo's own window, so a hint appears.
    xdotool("mousedown 1 mousemove_relative 10 0 mouseup 1");
    item("未拖出，请按住图片或视频拖到桌面后松开");

    xdotool("click 1");
    EXPECT_EVENTUALLY(router().navigator()->depth(), 2);
}

} // namespace
} // namespace jorvex
