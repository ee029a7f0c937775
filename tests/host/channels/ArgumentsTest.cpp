#include "host/ChannelTest.h"
#include "host/platform/UnreadOverlay.h"
#include "host/platform/x11/Freedesktop.h"

namespace jorvex::host {
namespace {

using namespace channel;

struct WatchedDesktop : Freedesktop {
    MOCK_METHOD(void, setUnreadOverlay, (QWindow&, bool), (override));
    MOCK_METHOD(void, beep, (), (override));
    MOCK_METHOD(bool, isClipboardBusy, (), (const, override));
};

class HostChannels : public ChannelTest {
protected:
    WatchedDesktop& watchDesktop()
    {
        serve(std::make_unique<StrictMock<WatchedDesktop>>());
        return static_cast<WatchedDesktop&>(channels->desktop());
    }
};

TEST_F(HostChannels, RefuseBadCallsEachInItsOwnWay)
{
    const QByteArray pixel(4, 0);
    const struct {
        QString channel, method;
        QVariant argument;
        QString answer;
    } cases[] = {
        {alertsChannel, "unread", 1, "argument: Expected unread flag"},
        {alertsChannel, "unread", {}, "argument: Expected unread flag"},
        {alertsChannel, "unreads", true, "not implemented"},
        {workerChannel, "png", "/a", "not implemented"},
        {captureChannel, "capture", QVariantList{true}, "argument: Expected options"},
        {captureChannel, "capture", QVariantMap{{"hideWindow", 1}}, "argument: Expected hideWindow"},
        {captureChannel, "pin", QVariantList{1, 1, pixel.left(3)}, "false"},
        {captureChannel, "pin", QVariantList{qint64(1), 1, pixel}, "false"},
        {captureChannel, "pin", QVariantList{-1, -1, pixel}, "false"},
        {captureChannel, "pin", QVariantList{1, 1, pixel, 0}, "false"},
        {captureChannel, "pin", QVariantList{6000, 4001, QByteArray(6000 * 4001 * 4, 0)}, "false"},
        {captureChannel, "unpin", {}, "not implemented"},
        {clipboardChannel, "write", "picture", "false"},
        {clipboardChannel, "write", QVariantMap{{"width", 1}, {"height", 1}, {"rgba", pixel}}, "false"},
        {clipboardChannel, "dragFile", 3, "argument: Expected a file path"},
        {clipboardChannel, "dragFile", QCoreApplication::applicationFilePath(), "null"},
        {clipboardChannel, "clear", {}, "not implemented"},
    };
    for (const auto& [channel, method, argument, answer] : cases)
        EXPECT_EQ(describe(call(channel, method, argument)), answer) << qPrintable(method);

    channels.reset();
    EXPECT_EQ(describe(call(alertsChannel, "alert")), "not implemented");
}

TEST_F(HostChannels, CaptureFailsWhereTheScreenCannotBeRead)
{
    window.setVisible(true);
    for (const auto& options : {QVariant(), QVariant(QVariantMap{{"hideWindow", true}})}) {
        EXPECT_EQ(describe(call(captureChannel, "capture", options)),
                  "capture_failed: Screen capture unavailable");
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(HostChannels, ReportAClipboardThatAnotherProgramHolds)
{
    EXPECT_CALL(watchDesktop(), isClipboardBusy).WillRepeatedly(Return(true));
    EXPECT_EQ(describe(call(clipboardChannel, "read")), "busy: Clipboard busy");
    EXPECT_EQ(describe(call(clipboardChannel, "write")), "busy: Clipboard busy");
}

TEST_F(HostChannels, PutTheUnreadDotBackOnANewTaskbarButton)
{
    auto& desktop = watchDesktop();
    const InSequence inOrder;
    EXPECT_CALL(desktop, setUnreadOverlay(_, true)).Times(2);
    EXPECT_CALL(desktop, setUnreadOverlay(_, false));
    EXPECT_CALL(desktop, beep);

    emit desktop.taskbarButtonCreated();
    EXPECT_EQ(describe(call(alertsChannel, "unread", true)), "null");
    call(alertsChannel, "unread", "false");
    emit desktop.taskbarButtonCreated();
    call(alertsChannel, "unread", false);
    emit desktop.taskbarButtonCreated();
    EXPECT_EQ(describe(call(alertsChannel, "alert", 7)), "null");
}

TEST_F(HostChannels, DrawTheUnreadDotOntoTheWindowIcon)
{
    QGuiApplication::setWindowIcon(QPixmap::fromImage(filled({64, 64}, Qt::blue)));
    const auto iconAt = [&](int x, int y) {
        return window.icon().pixmap(64).toImage().pixelColor(x, y).name();
    };
    call(alertsChannel, "unread", true);
    EXPECT_EQ(iconAt(48, 48), "#ff3434");
    EXPECT_EQ(iconAt(16, 16), "#0000ff");
    call(alertsChannel, "unread", false);
    EXPECT_EQ(iconAt(48, 48), "#0000ff");
    QGuiApplication::setWindowIcon({});
}

TEST(UnreadOverlay, IsARedDiscInAWhiteRing)
{
    std::map<quint32, int> counts;
    for (int index = 0; index < 16 * 16; ++index)
        ++counts[unreadOverlayPixel(index % 16, index / 16)];
    EXPECT_THAT(counts, ElementsAre(Pair(0u, 84), Pair(0xFFFF3434, 124), Pair(0xFFFFFFFF, 48)));
}

} // namespace
} // namespace jorvex::host
