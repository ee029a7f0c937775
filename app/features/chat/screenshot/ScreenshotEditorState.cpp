/*
 * Drives the screenshot editor page, from decoding the PNG argument to handing the finished
 * picture on. Each export goes through run, which lets one through at a time, has render produce
 * the PNG and gives it to deliver to send on its way. Failures thrown along that path end up in
 * run and become one status line, while expected outcomes such as a wrong file name set their own
 * status. The page closes itself only for a draft or after a successful forward; the other exports
 * leave it open for more work.
 */
#include "features/chat/screenshot/ScreenshotEditorState.h"

#include "channel/Names.h"
#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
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
// Counted in bytes after percent-encoding, so the limit in characters depends on the script: a
// Chinese character is 3 bytes in UTF-8 and becomes 9 here, which allows fewer than 889 of them.
constexpr int longestTranslatorAddress = 8000;

// Turns an unsuccessful host answer into an exception, so callers handle only the value. The
// method name is taken by value because it is still needed for the error text after the wait.
Task<QVariant> callHost(const char* channel, QString method, QVariant argument)
{
    const auto answer = co_await hostChannelsProvider().invoke(channel, method, argument);
    if (!answer.isSuccess())
        throw std::runtime_error(method.toStdString() + " failed");
    co_return answer.value;
}

QVariantList pinArguments(const QByteArray& png)
{
    // Four bytes per pixel leave no padding between rows, so the buffer is exactly width × height
    // × 4 bytes: a 10 × 5 picture gives 200. Converting a null image gives a null image, so the
    // one check below also covers a failed decode.
    const auto image = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        throw std::runtime_error("PNG decoding failed");
    // QByteArray copies the pixels here, so the result does not depend on the local image.
    return {image.width(), image.height(),
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())};
}

} // namespace

void ScreenshotEditorState::start()
{
    // A newly recorded mark clears the status, which spoke of the picture before that mark.
    connect(&sheet_, &MarkupSheet::recorded, this, [this] { setStatus({}); });
    connect(&sheet_, &MarkupSheet::textWanted, this, [this](QPointF point) { addText(point); });
    load();
}

Task<> ScreenshotEditorState::load()
{
    // Decoding runs in the background, and the sheet itself is touched only after the wait. Until
    // then it is not loaded, and run turns exports away.
    sheet_.open(co_await inBackground([png = argument<QByteArray>("png")] { return Markup::load(png); }));
    loadFailed_ = !sheet_.isLoaded();
    emit changed();
}

Task<> ScreenshotEditorState::addText(QPointF point)
{
    const auto text =
        co_await showConversationTextEditor({.title = pickText("添加文字", "新增文字", "Add Text"),
                                             .confirmLabel = localized("confirm_ok"),
                                             .maxLength = longestMarkText,
                                             .multiline = true,
                                             .cancelLabel = localized("cancel")});
    // A cancelled editor yields no value; the sheet is still answered, with an empty string.
    sheet_.addText(point, text.value_or(QString()));
}

Task<> ScreenshotEditorState::offer(QRectF anchor, QVariantList choices)
{
    const auto page =
        popupPage("Jorvex.Screenshot/StyleMenu",
                  {{"anchor", anchor}, {"choices", choices}, {"ink", sheet_.property("color")}});
    // A menu closed without a choice gives an empty map, so the loop changes nothing. Otherwise
    // each key must name a property of the sheet, since it is set by that name.
    const auto chosen = (co_await router().show(page)).toMap();
    for (const auto& [name, value] : chosen.asKeyValueRange())
        sheet_.setProperty(qPrintable(name), value);
}

Task<> ScreenshotEditorState::run(Export action)
{
    // The awaits below return to the event loop, so a second click can arrive during an export;
    // busy_ is set before the first of them to stop it. It stays set while a save chooser or the
    // recognized text dialog is open.
    if (busy_ || sheet_.isDragging() || !sheet_.isLoaded())
        co_return;
    busy_ = true;
    emit changed();
    try {
        co_await deliver(action, co_await render());
    } catch (const std::exception& error) {
        logLine("Screenshot") << "Export failed:" << error.what();
        status_ = pickText("处理失败，请重试", "處理失敗，請再試一次", "Something went wrong. Try again.");
    }
    // Reached after success and failure alike, because the handler above does not rethrow. Without
    // it one failed export would block later ones.
    busy_ = false;
    emit changed();
}

Task<QByteArray> ScreenshotEditorState::render() const
{
    // With no marks the original bytes go out as they came, without being encoded again.
    if (sheet_.markup().isUntouched())
        return readyTask(argument<QByteArray>("png"));
    // The background work gets its own copy of the markup, so edits made meanwhile do not reach
    // the picture being rendered.
    return inBackground([markup = sheet_.markup()] { return renderMarkup(markup); });
}

Task<> ScreenshotEditorState::deliver(Export action, QByteArray png)
{
    switch (action) {
    case Export::Draft:
        // The only export that closes with the PNG as the page's result.
        co_return close(png);
    case Export::Clipboard:
        co_await copyDesktopImage(MediaReference::fromBytes(png),
                                  [self = QPointer(this)] { return !self.isNull(); });
        co_return setStatus(pickText("已复制截图", "已複製截圖", "Screenshot copied"));
    case Export::Disk:
        co_return co_await save(png);
    case Export::Pin:
        co_return co_await pin(png);
    case Export::Text:
        co_return co_await readText(png);
    case Export::Forward:
        // The caller's function does the sending. When it answers false the editor stays open with
        // its marks, so the user can try again.
        if (co_await argument<ScreenshotForward>("forward")(png))
            close();
    }
}

Task<> ScreenshotEditorState::save(QByteArray png)
{
    const auto target = co_await fileChooserProvider().pickSaveTarget(localized("screenshot") + ".png");
    if (target.isEmpty())
        co_return;
    // Any letter case passes: "shot.PNG" is written, while "shot.jpg" stops here before anything
    // is written.
    if (!target.endsWith(".png", Qt::CaseInsensitive))
        co_return setStatus(
            pickText("请使用 .png 文件名", "請使用 .png 檔名", "Use a file name that ends in .png"));
    co_await copyDesktopMedia(MediaReference::fromBytes(png), target);
    setStatus(pickText("已保存截图", "已儲存截圖", "Screenshot saved"));
}

Task<> ScreenshotEditorState::pin(QByteArray png)
{
    const auto pixels = co_await inBackground([png] { return pinArguments(png); });
    // A false answer means that the host declined the picture and gets its own advice; a call that
    // fails outright throws and gets the general message from run.
    const bool isPinned = (co_await callHost(channel::captureChannel, "pin", pixels)).toBool();
    setStatus(isPinned ? pickText("已贴屏，拖动可移动，右键关闭", "已貼到螢幕，拖曳可移動，右鍵關閉",
                                  "Pinned to the screen. Drag to move it, right-click to close it.")
                       : pickText("贴屏失败，请缩小截图", "貼到螢幕失敗，請縮小截圖",
                                  "Could not pin it. Try a smaller screenshot."));
}

Task<> ScreenshotEditorState::readText(QByteArray png)
{
    const auto answer = (co_await callHost(channel::workerChannel, "screenshotText", png)).toByteArray();
    if (answer.isEmpty())
        co_return setStatus(pickText("未识别到文字，请缩小选区或检查 Windows 识别语言包",
                                     "未辨識到文字，請縮小選取範圍或檢查 Windows 辨識語言套件",
                                     "No text found. Select a smaller area or check the Windows "
                                     "recognition language packs."));
    if (!answer.isValidUtf8())
        throw std::runtime_error("the recognised text is not UTF-8");

    const auto text = QString::fromUtf8(answer);
    const auto page = dialogPage("Jorvex.Screenshot/RecognizedTextDialog", {{"text", text}});
    // "copy" is the one reserved answer, and an empty one means that the dialog was dismissed. Any
    // other string is passed on as the target language.
    const auto choice = (co_await router().show(page)).toString();
    if (choice == "copy") {
        QGuiApplication::clipboard()->setText(text);
        setStatus(pickText("已复制文字", "已複製文字", "Text copied"));
    } else if (!choice.isEmpty()) {
        translate(text, choice);
    }
}

void ScreenshotEditorState::translate(const QString& text, const QString& language)
{
    // Spaces are left out of the encoding and then become plus signs, while a real plus is already
    // encoded by then: "a b+c" becomes "a+b%2Bc".
    const QByteArray address =
        "https://" + buildInfo::translatorHost().toUtf8() + "/?sl=auto&tl=" + language.toUtf8() +
        "&text=" + QUrl::toPercentEncoding(text, " ").replace(' ', '+') + "&op=translate";
    if (address.size() > longestTranslatorAddress)
        setStatus(pickText("文字过长，请裁剪后分段翻译", "文字過長，請裁剪後分段翻譯",
                           "The text is too long. Crop it and translate it in parts."));
    else if (!QDesktopServices::openUrl(QUrl::fromEncoded(address)))
        setStatus(pickText("无法打开浏览器", "無法開啟瀏覽器", "Could not open the browser"));
}

void ScreenshotEditorState::setStatus(const QString& status)
{
    status_ = status;
    emit changed();
}

} // namespace jorvex
