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
        painter.fillRect(0, 100, width(), height(), Qt::blue);
        QFont font;
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QRect(20, 20, 280, 80), "Meet me at the station\n今天下午三点开会");
    }
};

class Screenshots : public Journey {
protected:
    /// Where a fraction of the screenshot lies in the window.
    QPoint onCanvas(QPointF fraction) const
    {
        const auto& canvas = static_cast<MarkupCanvas&>(item("screenshot-canvas"));
        const auto area = canvas.mapRectToScene(canvas.pictureRect());
        return (area.topLeft() + QPointF(fraction.x() * area.width(), fraction.y() * area.height()))
            .toPoint();
    }

    void dragWithPointer(QPointF from, QPointF to)
    {
        movePointer(window().mapToGlobal(onCanvas(from)));
        xdotool("mousedown 1");
        movePointer(window().mapToGlobal(onCanvas(to)));
        EXPECT_EVENTUALLY(find("放入输入框")->isEnabled(), false);
        xdotool("mouseup 1");
        EXPECT_EVENTUALLY(find("放入输入框")->isEnabled(), true);
    }

    void finishWith(const QString& button, const QString& status)
    {
        click(button);
        EXPECT_EVENTUALLY(textOf("screenshot-status"), status);
    }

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
    ASSERT_EVENTUALLY(host::screenColour(corner + QPoint(5, 150)), "#000087");
    movePointer(corner);
    xdotool("mousedown 1");
    movePointer(corner + QPoint(299, 199));
    xdotool("mouseup 1");
    item("screenshot-canvas");
    ASSERT_EVENTUALLY(window().isActive(), true);

    click("提取文字 / 翻译");
    ASSERT_TRUE(waitUntil([&] { return shows("recognized-text"); }, 120s));
    screenshots("screenshot-text");
    finishWith("复制文字", "已复制文字");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Meet me at the station\n今天下午三点开会");

    click("遮盖");
    click("颜色");
    screenshot("screenshot-colors");
    click("#4CAF50");
    dragWithPointer({0.02, 0.02}, {0.98, 0.48});
    EXPECT_EQ(textOf("screenshot-status"), "");
    click("放入输入框");
    item("draft:screenshot.png");
    click("send");

    ASSERT_EVENTUALLY(server.chat(chatId).messages, SizeIs(2));
    const auto address = server.chat(chatId).messages.back().content.value("media")["url"].toString();
    const auto received =
        QImage::fromData(contentOf(devserver::uploadFile(server.backend(), QUrl(address).path())));
    ASSERT_EQ(received.size(), QSize(300, 200));
    EXPECT_EQ(host::rgbaOf(received.copy(10, 10, 280, 80)), host::rgbaOf(host::filled({280, 80}, "#4CAF50")));
    EXPECT_EQ(received.pixelColor(2, 2), Qt::white);
    EXPECT_EQ(received.pixelColor(150, 150), Qt::blue);
}

TEST_F(Screenshots, EveryWayOutReportsHowItWent)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto png = encodedPicture({640, 360}, "#DDE6F0");
    signIn("alice");
    const auto edited = edit(png);
    item("screenshot-canvas");

    chooser.saveTarget = scratchPath("shot.jpg");
    finishWith("另存为", "请使用 .png 文件名");
    EXPECT_FALSE(QFile::exists(chooser.saveTarget));
    chooser.saveTarget = scratchPath("missing/shot.png");
    finishWith("另存为", "处理失败，请重试");
    chooser.saveTarget = scratchPath("shot.PNG");
    finishWith("另存为", "已保存截图");
    EXPECT_EQ(contentOf(chooser.saveTarget), png);

    recognizeAs({});
    finishWith("提取文字 / 翻译", "未识别到文字，请缩小选区或检查 Windows 识别语言包");
    Browser browser;
    recognizeAs("a+b &c=#");
    click("提取文字 / 翻译");
    click("译为中文");
    EXPECT_EVENTUALLY(browser.opened, ElementsAre("https://" + buildInfo::translatorHost() +
                                                  "/?sl=auto&tl=zh-CN&text=a%2Bb+%26c%3D%23&op=translate"));
    recognizeAs(QByteArray(8000, 'a'));
    click("提取文字 / 翻译");
    finishWith("译为英文", "文字过长，请裁剪后分段翻译");

    click("箭头");
    dragWithPointer({0.2, 0.7}, {0.5, 0.4});
    click("文字");
    QTest::mouseClick(&window(), Qt::LeftButton, {}, onCanvas({0.5, 0.3}));
    item("添加文字");
    type("Look here");
    click("确定");
    click("screenshot-shadow");
    item("圆角").forceActiveFocus();
    for (int step = 0; step < 10; ++step)
        press(Qt::Key_Right);
    item("圆角 20");
    click("粗细");
    screenshot("screenshot-widths");
    click("10");
    click("椭圆");
    dragWithPointer({0.1, 0.1}, {0.3, 0.4});
    screenshots("screenshot-editor");

    finishWith("复制截图", "已复制截图");
    const auto pasted = runProgram("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    EXPECT_EQ(QImage::fromData(pasted).size(), QSize(688, 408));
    click("裁剪");
    dragWithPointer({0.25, 0.25}, {1.01, 1.01});
    screenshot("screenshot-crop");
    click("撤销");
    click("转发截图");
    ASSERT_EVENTUALLY(find("放入输入框")->isEnabled(), true);
    finishWith("贴屏（右键关闭）", "已贴屏，拖动可移动，右键关闭");
    click("放入输入框");
    EXPECT_EQ(QImage::fromData(await(edited)), QImage::fromData(pasted));

    const auto broken = edit(png.left(40));
    item("无法加载截图");
    EXPECT_FALSE(item("放入输入框").isEnabled());
    click("取消");
    EXPECT_EQ(await(broken), "");
}

} // namespace
} // namespace jorvex
