#include "features/chat/screenshot/ScreenshotEditorState.h"

#include "channel/Names.h"
#include "core/async/Await.h"
#include "core/platform/HostChannels.h"
#include "core/utils/BuildInfo.h"
#include "core/utils/Log.h"
#include "features/chat/screenshot/Screenshot.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/files/DesktopMedia.h"
#include "shared/files/FileChooser.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace jorvex {
namespace {

constexpr int longestMarkText = 300;
constexpr int longestTranslatorAddress = 8000;

Task<QVariant> callHost(const char* channel, QString method, QVariant argument)
{
    const auto answer = co_await hostChannelsProvider().invoke(channel, method, argument);
    if (!answer.isSuccess())
        throw std::runtime_error(method.toStdString() + " failed");
    co_return answer.value;
}

QVariantList pinArguments(const QByteArray& png)
{
    const auto image = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        throw std::runtime_error("PNG decoding failed");
    return {image.width(), image.height(),
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())};
}

} // namespace

void ScreenshotEditorState::start()
{
    connect(&sheet_, &MarkupSheet::recorded, this, [this] { setStatus({}); });
    connect(&sheet_, &MarkupSheet::textWanted, this, [this](QPointF point) { addText(point); });
    load();
}

Task<> ScreenshotEditorState::load()
{
    sheet_.open(co_await inBackground([png = argument<QByteArray>("png")] { return Markup::load(png); }));
    loadFailed_ = !sheet_.isLoaded();
    emit changed();
}

Task<> ScreenshotEditorState::addText(QPointF point)
{
    const auto text = co_await showConversationTextEditor({.title = "添加文字",
                                                           .confirmLabel = "确定",
                                                           .maxLength = longestMarkText,
                                                           .multiline = true,
                                                           .cancelLabel = "取消"});
    sheet_.addText(point, text.value_or(QString()));
}

Task<> ScreenshotEditorState::offer(QRectF anchor, QVariantList choices)
{
    const auto page =
        popupPage("Jorvex.Screenshot/StyleMenu",
                  {{"anchor", anchor}, {"choices", choices}, {"ink", sheet_.property("color")}});
    const auto chosen = (co_await router().show(page)).toMap();
    for (const auto& [name, value] : chosen.asKeyValueRange())
        sheet_.setProperty(qPrintable(name), value);
}

Task<> ScreenshotEditorState::run(Export action)
{
    if (busy_ || sheet_.isDragging() || !sheet_.isLoaded())
        co_return;
    busy_ = true;
    emit changed();
    try {
        co_await deliver(action, co_await render());
    } catch (const std::exception& error) {
        logLine("Screenshot") << "Export failed:" << error.what();
        status_ = "处理失败，请重试";
    }
    busy_ = false;
    emit changed();
}

Task<QByteArray> ScreenshotEditorState::render() const
{
    if (sheet_.markup().isUntouched())
        return readyTask(argument<QByteArray>("png"));
    return inBackground([markup = sheet_.markup()] { return renderMarkup(markup); });
}

Task<> ScreenshotEditorState::deliver(Export action, QByteArray png)
{
    switch (action) {
    case Export::Draft:
        co_return close(png);
    case Export::Clipboard:
        co_await copyDesktopImage(MediaReference::fromBytes(png),
                                  [self = QPointer(this)] { return !self.isNull(); });
        co_return setStatus("已复制截图");
    case Export::Disk:
        co_return co_await save(png);
    case Export::Pin:
        co_return co_await pin(png);
    case Export::Text:
        co_return co_await readText(png);
    case Export::Forward:
        if (co_await argument<ScreenshotForward>("forward")(png))
            close();
    }
}

Task<> ScreenshotEditorState::save(QByteArray png)
{
    const auto target = co_await fileChooserProvider().pickSaveTarget("截图.png");
    if (target.isEmpty())
        co_return;
    if (!target.endsWith(".png", Qt::CaseInsensitive))
        co_return setStatus("请使用 .png 文件名");
    co_await copyDesktopMedia(MediaReference::fromBytes(png), target);
    setStatus("已保存截图");
}

Task<> ScreenshotEditorState::pin(QByteArray png)
{
    const auto pixels = co_await inBackground([png] { return pinArguments(png); });
    const bool isPinned = (co_await callHost(channel::captureChannel, "pin", pixels)).toBool();
    setStatus(isPinned ? "已贴屏，拖动可移动，右键关闭" : "贴屏失败，请缩小截图");
}

Task<> ScreenshotEditorState::readText(QByteArray png)
{
    const auto answer = (co_await callHost(channel::workerChannel, "screenshotText", png)).toByteArray();
    if (answer.isEmpty())
        co_return setStatus("未识别到文字，请缩小选区或检查 Windows 识别语言包");
    if (!answer.isValidUtf8())
        throw std::runtime_error("the recognised text is not UTF-8");

    const auto text = QString::fromUtf8(answer);
    const auto page = dialogPage("Jorvex.Screenshot/RecognizedTextDialog", {{"text", text}});
    const auto choice = (co_await router().show(page)).toString();
    if (choice == "copy") {
        QGuiApplication::clipboard()->setText(text);
        setStatus("已复制文字");
    } else if (!choice.isEmpty()) {
        translate(text, choice);
    }
}

void ScreenshotEditorState::translate(const QString& text, const QString& language)
{
    const QByteArray address =
        "https://" + buildInfo::translatorHost().toUtf8() + "/?sl=auto&tl=" + language.toUtf8() +
        "&text=" + QUrl::toPercentEncoding(text, " ").replace(' ', '+') + "&op=translate";
    if (address.size() > longestTranslatorAddress)
        setStatus("文字过长，请裁剪后分段翻译");
    else if (!QDesktopServices::openUrl(QUrl::fromEncoded(address)))
        setStatus("无法打开浏览器");
}

void ScreenshotEditorState::setStatus(const QString& status)
{
    status_ = status;
    emit changed();
}

} // namespace jorvex
