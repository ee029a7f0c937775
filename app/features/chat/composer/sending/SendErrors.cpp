/*
 * Chooses how the reason for an unsent text reaches the user. An error without an encryption mark
 * is shown as it is. One with a mark leads to the system settings: in strict mode a prompt adds
 * steps to the error, and in other modes a short syncing notice takes its place.
 */
#include "features/chat/composer/sending/SendErrors.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/SystemSettingsService.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

void showStrictCryptoHelp(const QString& error)
{
    const auto help =
        pickText("处理方法：\n"
                 "1. 先让双方都升级到最新版客户端\n"
                 "2. 双方都重新登录一次\n"
                 "3. 重新进入当前会话后再发送\n"
                 "4. 如果只是刚在后台切到严格模式，也请稍等几秒后重试",
                 "處理方法：\n"
                 "1. 先讓雙方都升級到最新版客戶端\n"
                 "2. 雙方都重新登入一次\n"
                 "3. 重新進入目前會話後再發送\n"
                 "4. 如果只是剛在後台切到嚴格模式，也請稍等幾秒後重試",
                 "How to fix:\n"
                 "1. Make sure both users update to the latest app version\n"
                 "2. Ask both users to log in again once\n"
                 "3. Reopen this conversation and try sending again\n"
                 "4. If strict mode was just enabled in the admin panel, wait a few seconds and retry");
    showPrompt({.title = pickText("严格加密发送失败", "嚴格加密發送失敗", "Strict encryption send failed"),
                .message = error + "\n\n" + help,
                .actions = {{"ok", localized("noted")}}});
}

} // namespace

bool isStrictCryptoSendError(const QString& error)
{
    // Split once, on the first call. Adjacent literals join into one string, so a piece must end
    // with '|' before another follows, or two marks would merge into one that never matches as
    // intended.
    static const auto marks =
        QStringLiteral(
            "严格加密模式下|端到端加密|加密设备|设备公钥|加密版本|数据库未升级|设备密钥|"
            "嚴格加密模式下|加密裝置|裝置金鑰|"
            "strict encryption|end-to-end encryption|encrypted device|device key|device public key|"
            "message encryption is currently disabled|encryption-capable|upgraded for encryption")
            .split('|');
    // One mark anywhere in the error is enough, in any case: "Device key missing" matches "device
    // key".
    return std::ranges::any_of(
        marks, [&](const QString& mark) { return error.contains(mark, Qt::CaseInsensitive); });
}

Task<> presentMessageSendError(QObject*, SystemSettingsService* settings, QString error)
{
    if (!isStrictCryptoSendError(error))
        co_return AppSnackBar::warning(error);
    // Settings already known are used at once; otherwise the message waits for them to be fetched.
    const auto known =
        settings->isKnown() ? *settings->getCachedSettings() : co_await settings->getSettings(true);
    if (known.messageCryptoMode == MessageCryptoMode::strict)
        co_return showStrictCryptoHelp(error);
    // Reached when the error speaks of encryption but the settings do not say strict, so the
    // strict-mode steps would not fit.
    AppSnackBar::warning(pickText("消息加密模式正在同步，请稍后重试", "訊息加密模式正在同步，請稍後重試",
                                  "Message encryption mode is syncing. Please try again shortly."));
}

} // namespace jorvex
