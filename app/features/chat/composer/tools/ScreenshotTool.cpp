/*
 * Runs a screenshot from desktop capture through the editor to one of two ends: the finished image
 * joins the attachment drafts, or the editor calls back into forward() to send it to another chat.
 * Capture errors surface as exceptions and become snack bar texts in one place. A separate menu
 * flips the setting that hides the window.
 */
#include "features/chat/composer/tools/ScreenshotTool.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "domain/chat/messages/ForwardTargets.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "features/chat/composer/drafts/AttachmentIntake.h"
#include "features/chat/context/ConversationContext.h"
#include "features/chat/forward/MediaForward.h"
#include "features/chat/screenshot/Screenshot.h"

namespace jorvex {
namespace {

// An empty code stands for a missing capture component; a code not matched here falls through to
// the last text, which shows it to the user.
QString captureFailureText(const QString& code)
{
    if (code.isEmpty()) {
        return pickText("当前客户端缺少截图组件，请安装完整的 Windows 新版",
                        "目前用戶端缺少截圖元件，請安裝完整的 Windows 新版",
                        "Install the full Windows update to use screenshots.");
    }
    if (code == "busy")
        return pickText("请先完成或取消当前截图", "請先完成或取消目前截圖",
                        "Finish or cancel the current screenshot first.");
    if (code == "encode_failed") {
        return pickText("截图生成失败，请缩小选区后重试", "截圖產生失敗，請縮小選區後重試",
                        "Could not create the image. Try a smaller selection.");
    }
    return pickText("无法截取当前桌面，请返回普通桌面后重试（%1）",
                    "無法擷取目前桌面，請返回一般桌面後重試（%1）",
                    "Cannot capture this desktop. Return to the desktop and retry (%1).")
        .arg(code);
}

} // namespace

void ScreenshotTool::capture()
{
    capturing_.run([this] { return captureAndEdit(); });
}

Task<> ScreenshotTool::captureAndEdit()
{
    try {
        const auto region = co_await captureDesktopRegion();
        // With no region there is nothing to edit, so the keyboard goes back to the composer.
        if (region.isEmpty())
            co_return emit context_.requests()->composerFocusRequested();
        // The callback holds a QPointer because this object may be gone when the editor calls it;
        // it then answers false, as for a failed forward.
        const auto edited = co_await editScreenshot(region, [self = QPointer(this)](const QByteArray& png) {
            return self ? self->forward(png) : readyTask(false);
        });
        if (!edited.isEmpty())
            intake_.add({PendingImage::fromBytes(edited, "screenshot")});
    } catch (const CaptureError& error) {
        // Unlike the short bar, this one stays long enough to be read.
        AppSnackBar::plain(captureFailureText(error.code()));
    }
}

Task<bool> ScreenshotTool::forward(QByteArray png)
{
    auto& targets = forwardChatsProvider();
    const auto candidates = mediaForwardDestinations(co_await targets.loadForwardChats(), context_.chatId());
    if (candidates.isEmpty()) {
        context_.showShortBar(pickText("暂无可转发的会话", "暫無可轉發的對話", "No chats to forward to"));
        co_return false;
    }
    const auto chat = co_await pickMediaForwardDestination(candidates);
    // The order matters: confirmation is asked only once a chat is picked, and the list is
    // searched last, because the chat may have left it while the dialogs were open.
    if (!chat || !co_await confirmMediaForward(*chat, false) ||
        std::ranges::count(targets.chats(), chat->id, &ChatItem::id) == 0)
        co_return false;

    const auto result = co_await outboxProvider().sendPasted(chat->id, png, "png", {});
    if (result.outcome != SendResult::Outcome::sent) {
        context_.showShortBar(pickText("转发失败，请在目标会话重试", "轉發失敗，請在目標會話重試",
                                       "Could not forward. Retry in that chat."));
    }
    // The editor gets true only for a completed send; an abandoned choice and a failure both give
    // false.
    co_return result.outcome == SendResult::Outcome::sent;
}

Task<> ScreenshotTool::chooseOptions(QRectF anchor)
{
    // Read before the menu opens, so that menu and change start from the same value. If hiding is
    // on and the menu returns true, it is switched off; another result leaves it alone.
    const bool hides = WindowsCapture::hideWindow();
    const auto menu =
        popupPage("Jorvex.Composer/CaptureOptionsMenu", {{"anchor", anchor}, {"hidesWindow", hides}});
    if (!(co_await appRouterProvider().show(menu)).toBool())
        co_return;
    try {
        WindowsCapture::setHideWindow(!hides);
    } catch (const std::runtime_error&) {
        AppSnackBar::plain(
            pickText("无法保存截图设置", "無法儲存截圖設定", "Could not save screenshot settings"));
    }
}

} // namespace jorvex
