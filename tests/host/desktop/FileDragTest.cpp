/*
 * Tests dragging a file out of the main window and naming the desktop's folder for a point. The
 * drop target is a second process running the probe, which prints the path it receives. drag()
 * presses the button, starts the drag and queues a gesture, which runs while the answer is
 * awaited.
 */
#include "host/desktop/HostProcess.h"

#include <QTimer>

namespace jorvex::host {
namespace {

using channel::clipboardChannel;

class FileDrag : public ChannelTest {
protected:
    static constexpr QPoint origin{800, 300};

    FileDrag() { window.showAt({origin, QSize(300, 200)}); }

    /// Holds the button over the main window and starts a drag, during which the gesture runs.
    QString drag(const QString& path, const std::function<void()>& gesture)
    {
        xdotool("mousemove 900 400 mousedown 1");
        // This process must have seen the press before the drag is asked for: without a held
        // button the answer is null.
        EXPECT_EVENTUALLY(QGuiApplication::mouseButtons(), Eq(Qt::LeftButton));
        const auto answer = send(clipboardChannel, "dragFile", path);
        // Queued before await, which does not return until the drag has ended; the gesture runs
        // from the event loop meanwhile.
        QTimer::singleShot(0, gesture);
        const auto result = describe(await(answer));
        // Some gestures leave the button down, and the next drag needs a fresh press.
        xdotool("mouseup 1");
        return result;
    }

    /// Wiggles the pointer over the other program's window until that has agreed to take the file.
    static void hoverOverTarget()
    {
        int step = 0;
        EXPECT_TRUE(waitUntil([&] {
            // The x alternates between 201 and 200, so each round is a real movement. The target's
            // consent arrives later and shows as the copy cursor.
            movePointer(HostProcess::inside + QPoint(++step % 2, 0));
            const auto* cursor = QGuiApplication::overrideCursor();
            return cursor && cursor->shape() == Qt::DragCopyCursor;
        }));
    }

    QString dropDirectory(const QVariantList& point)
    {
        return describe(call(clipboardChannel, "desktopDropDirectory", point));
    }
};

TEST_F(FileDrag, ReachesAnotherProgramUnlessCancelled)
{
    const auto file = writeFile(folder.filePath("照片 #1.png"), "picture");
    HostProcess target;
    target.startWithProbe();

    // A folder is refused. After it come a release over the bare desktop and an Escape once the
    // target had already agreed.
    EXPECT_EQ(drag(folder.path(), [] {}), "false");
    EXPECT_EQ(drag(file, [] { xdotool("mousemove 1400 800 mouseup 1"); }), "false");
    EXPECT_EQ(drag(file,
                   [] {
                       hoverOverTarget();
                       xdotool("key Escape");
                   }),
              "false");
    EXPECT_EQ(drag(file,
                   [] {
                       hoverOverTarget();
                       xdotool("mouseup 1");
                   }),
              "true");
    // Exactly one drop was printed, so the cancelled drag delivered nothing. The space and the #
    // in the name survive the trip as a URL.
    EXPECT_EVENTUALLY(target.lines().filter("dropped"), ElementsAre("dropped " + file));
    EXPECT_EQ(describe(call(clipboardChannel, "dragFile", file)), "null");
}

TEST_F(FileDrag, NamesTheDesktopFolderOnlyOverTheDesktop)
{
    const auto desktopFolder = folder.filePath("桌面");
    QDir().mkdir(desktopFolder);
    writeFile(folder.filePath("user-dirs.dirs"), "XDG_DESKTOP_DIR=\"" + desktopFolder.toUtf8() + "\"\n");
    // Qt looks up the desktop folder in the user-dirs.dirs file of this directory.
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    const auto desktop = '\'' + desktopFolder + '\'';
    PlainWindow other(Qt::blue);
    other.showAt({100, 300, 200, 200});

    // Points count from the main window's corner at (800, 300), so (-200, 50) is (600, 350),
    // between the two windows.
    EXPECT_EQ(dropDirectory({-200, 50}), desktop);
    // In turn: the main window, the other window at (200, 350), a point beyond the screen, numbers
    // that are not integers, and one value too many.
    for (const auto& point : {QVariantList{50, 50}, {-600, 50}, {5000, 50}, {-200.0, 50.0}, {-200, 50, 0}})
        EXPECT_EQ(dropDirectory(point), "''");
    xdotool("keydown Escape");
    EXPECT_EQ(dropDirectory({-200, 50}), "''");
    xdotool("keyup Escape");

    // A file manager that draws the desktop's icons does so in a window of this type.
    runProgram("xprop", {"-id", QString::number(other.winId()), "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set",
                         "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DESKTOP"});
    EXPECT_EQ(dropDirectory({-600, 50}), desktop);
    // (200, 400) lies inside that window, which must now be missing from the frames as well.
    EXPECT_THAT(channels->desktop().windowFrames(),
                Not(Contains(Truly([](QRect frame) { return frame.contains(200, 400); }))));
}

} // namespace
} // namespace jorvex::host
