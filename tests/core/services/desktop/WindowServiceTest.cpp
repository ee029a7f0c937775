/*
 * Drives the window service with a real QWindow and a preference store, and checks where the
 * window lands, how large it is and what is written back. The fixture initializes the service with
 * a tray and shows the window; tests then move between the main and the sign-in window through
 * showSessionWindow. Sizes are compared with the store after the frozen clock has been moved on.
 * Registering the window itself as a preview puts it in a smaller form whose size is not
 * remembered. The last test sends keys through the same window to the hotkey service.
 */
#include "core/services/desktop/window/WindowService.h"

#include "core/services/desktop/HotkeyService.h"
#include "support/Testing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace jorvex {
namespace {

class MainWindow : public ContainerTest {
protected:
    MainWindow()
    {
        // Frozen before the service starts, so that its timed work waits for the 500 ms that
        // resize() adds.
        Clock::freeze();
        service.initialize(window);
        service.setHasTray(true);
        window.show();
        settle();
    }

    // Lets the resize event arrive before time moves on; the other way round, the wait would be
    // over before the service knew of the new size.
    void resize(int width, int height)
    {
        window.resize(width, height);
        settle();
        Clock::advance(500ms);
    }

    // Reads the key without an account prefix, which serves calls of showSessionWindow that name
    // no account.
    std::optional<double> storedWidth() const { return preferences.number("window_width"); }

    QWindow window;
    Preferences& preferences = preferencesProvider();
    WindowService& service = windowServiceProvider();
};

TEST_F(MainWindow, AStoredPlaceIsKeptWhileItIsOnADisplayAndMovedToEndWithinIt)
{
    const auto area = window.screen()->availableGeometry();
    // The furthest corner at which a 1200 by 600 window still ends within the area. With 1600 by
    // 1000 available, both are 400, so a stored place of (1300, 900) becomes (400, 400).
    const int right = area.width() - 1200;
    const int bottom = area.height() - 600;
    const std::pair<QPointF, std::optional<QPoint>> cases[] = {
        {{-40, -40}, QPoint(-40, -40)},
        {{-60, 0}, std::nullopt},
        // From a larger display: the corner moves as far as the window needs to end within this one.
        {{area.width() - 1.0, 0}, QPoint(right, 0)},
        {{area.width() - 300.0, area.height() - 100.0}, QPoint(right, bottom)},
        {{double(area.width()), 0}, std::nullopt},
        {{1e30, 0}, std::nullopt},
        {{qQNaN(), 0}, std::nullopt},
    };
    for (const auto& [place, kept] : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(place.x()).arg(place.y()).toStdString());
        // Leaves the previous case's main window before new values are stored, so that the call
        // below is a real change of window and places it from them.
        service.showSessionWindow(false);
        preferences.setNumber("window_x", place.x());
        preferences.setNumber("window_y", place.y());
        // Too small rather than absent: it is raised to the minimum height of 600, not replaced by
        // the default of 800.
        preferences.setNumber("window_height", -5);
        service.showSessionWindow(true);
        EXPECT_EQ(window.size(), QSize(1200, 600));
        // A refused place falls back to the centre: on a width of 1600, a window of 1200 starts at
        // 200, which is in the left half.
        if (kept)
            EXPECT_LT((window.position() - *kept).manhattanLength(), 5) << "but for the frame";
        else
            EXPECT_TRUE(window.x() >= 0 && window.x() < area.width() / 2) << window.x();
    }
}

TEST_F(MainWindow, ItFitsTheDisplayThatItIsCentredOn)
{
    preferences.setNumber("window_height", 5000);
    service.showSessionWindow(true);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.geometry()));
}

// Also run at 150%, 175% and 200%, where the display is 1067 by 667, 914 by 571 and 800 by 500.
TEST_F(MainWindow, NeitherWindowAsksForMoreThanTheDisplay)
{
    const auto area = window.screen()->availableGeometry();
    // A minimum size above the display's would keep the window too large whatever size it was
    // given, so it is checked as well as the edges. QRect's right and bottom are the last pixel
    // inside on both sides of the comparison.
    const auto fits = [&] {
        EXPECT_LE(window.minimumWidth(), area.width());
        EXPECT_LE(window.minimumHeight(), area.height());
        EXPECT_TRUE(area.contains(window.position())) << "the title bar is within reach";
        EXPECT_LE(window.geometry().right(), area.right());
        EXPECT_LE(window.geometry().bottom(), area.bottom());
    };
    fits();
    // As a larger display at a smaller scale left them.
    preferences.setNumber("window_width", 1200);
    preferences.setNumber("window_height", 800);
    // At 150% this is x = 967 of 1067, with a stored width of 1200: the window has to shrink and
    // move.
    preferences.setNumber("window_x", area.width() - 100);
    preferences.setNumber("window_y", area.height() - 100);
    service.showSessionWindow(true);
    fits();
    // Unregistering brings back the larger minimum size, which must again be held to the display.
    service.registerPreviewClose(&window, [] { return false; });
    service.unregisterPreviewClose(&window);
    fits();
    service.showSessionWindow(false);
    fits();
}

// Run with a window manager at twice the scale, where the display is 800 by 500 and the sign-in window's
// height would take all of it: the frame that arrives after the window is placed still fits.
TEST_F(MainWindow, ItsFrameFitsTheDisplayOnceTheFrameIsKnown)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs a window manager";
    // Until the window manager reports its margins, frameGeometry() equals geometry(), and the
    // checks below would pass without testing the frame.
    ASSERT_EVENTUALLY(window.frameMargins().isNull(), false);
    const auto area = window.screen()->availableGeometry();
    EXPECT_EVENTUALLY(area.contains(window.frameGeometry()), true);
    service.showSessionWindow(true);
    EXPECT_EVENTUALLY(area.contains(window.frameGeometry()), true);
}

TEST_F(MainWindow, EachAccountKeepsItsOwnSizeAndNoOtherInheritsIt)
{
    service.showSessionWindow(true, "account-a");
    resize(900, 650);
    service.showSessionWindow(true, "account-b");
    // With nothing stored for this account, the default of 1200 by 800 applies, cut to the
    // display, and not the 900 by 650 just used.
    EXPECT_EQ(window.size(), QSize(1200, 800).boundedTo(window.screen()->availableGeometry().size()));
    resize(1000, 700);
    service.showSessionWindow(false);
    service.showSessionWindow(true, "account-a");
    EXPECT_EQ(window.size(), QSize(900, 650));
    EXPECT_EQ(preferences.number("account/account-b/window_width"), 1000);
    EXPECT_EQ(preferences.number("window_width"), std::nullopt);
}

TEST_F(MainWindow, OnlyThePlainMainWindowIsRemembered)
{
    resize(500, 700);
    EXPECT_EQ(storedWidth(), std::nullopt);

    service.showSessionWindow(true);
    resize(900, 700);
    service.showSessionWindow(true);
    EXPECT_EQ(window.width(), 900);
    EXPECT_EQ(storedWidth(), 900);

    // In preview form neither 850 nor, once minimized, 860 may replace the stored 900.
    service.registerPreviewClose(&window, [] { return false; });
    resize(850, 700);
    service.minimize();
    service.unregisterPreviewClose(&window);
    resize(860, 700);
    EXPECT_EQ(storedWidth(), 900);

    service.restoreFromTray();
    // Goes around the resize() helper, so the clock stands still and it is left to close() to
    // write the pending 950.
    window.resize(950, 700);
    service.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(storedWidth(), 950);
}

TEST_F(MainWindow, TheCloseButtonClosesTheNewestPreviewAndOtherwiseMinimises)
{
    service.showSessionWindow(true);
    QObject older, newer;
    QStringList closed;
    // Each callback removes its own registration while it is being called, so the service must
    // allow that. Returning true takes the close request.
    for (auto* preview : {&older, &newer}) {
        service.registerPreviewClose(preview, [&, preview] {
            closed.append(preview == &older ? "older" : "newer");
            service.unregisterPreviewClose(preview);
            return true;
        });
    }
    // Registered last but returning false, so the request goes on to "newer".
    service.registerPreviewClose(&window, [] { return false; });
    EXPECT_EQ(window.minimumSize(), QSize(420, 360));
    // Allowed by the preview minimum of 360, but not by the usual 600, hence the growth to 900 by
    // 600 once the window is unregistered.
    resize(900, 500);

    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.close());
    EXPECT_THAT(closed, ElementsAre("newer", "older"));
    EXPECT_FALSE(service.isMinimized());
    service.unregisterPreviewClose(&window);
    EXPECT_EVENTUALLY(window.size(), QSize(900, 600));

    EXPECT_FALSE(window.close());
    EXPECT_TRUE(service.isMinimized());
}

TEST_F(MainWindow, AShortcutNeedsControlAloneAndActsOnce)
{
    auto& hotkeys = hotkeyServiceProvider();
    hotkeys.initialize(window);
    // A repeated call must not listen twice, or one key press would count as two closes.
    hotkeys.initialize(window);
    int closes = 0;
    QObject::connect(&hotkeys, &HotkeyService::closeChat, [&] { ++closes; });

    QTest::keyClick(&window, Qt::Key_W);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    // The last argument marks the event as auto-repeat, as a key that is held down sends it.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, {}, true);
    QCoreApplication::sendEvent(&window, &held);
    EXPECT_EQ(closes, 0);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace jorvex
