/*
 * Compares the published version with the running one and, if it is newer, asks the user whether
 * to update. Accepting opens the update address outside the app, and a second prompt tells whether
 * that worked. Nothing is downloaded or installed here.
 */
#include "features/splash/UpdateGate.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/AppVersion.h"
#include "shared/views/prompts/Prompts.h"

#include <QDesktopServices>

namespace jorvex {
namespace {

// Shared by the button and the check of the answer, which must agree.
constexpr auto updateKey = "update";

Prompt offerPrompt(const QString& target)
{
    // The empty entry becomes a blank line between the offer and the two versions once joined.
    const QStringList lines{
        pickText("发现新版本（%1），可直接更新，无需卸载。", "發現新版本（%1），可直接更新，無需解除安裝。",
                 "Update to %1 without uninstalling.")
            .arg(target),
        {},
        pickText("当前版本：", "目前版本：", "Current version: ") + runningVersion(),
        pickText("目标版本：", "目標版本：", "Target version: ") + target,
    };
    return {.title = pickText("检测到新版本", "偵測到新版本", "New Version Available"),
            .message = lines.join('\n'),
            .actions = {{"later", localized("later")},
                        {updateKey, pickText("立即更新", "立即更新", "Update Now")}},
            .icon = "system_update_alt"};
}

// The flag tells only whether the system opened the address, so the success text still asks the
// user to finish the update there.
Prompt resultPrompt(bool opened)
{
    Prompt prompt{.actions = {{"ok", localized("understood")}}, .icon = "info_outline"};
    if (opened) {
        prompt.title = pickText("已打开更新地址", "已開啟更新位址", "Update Link Opened");
        prompt.message = pickText("请在打开的页面中完成版本更新。", "請在開啟的頁面中完成版本更新。",
                                  "Complete the version update on the page that was opened.");
    } else {
        prompt.title = pickText("打开更新地址失败", "開啟更新位址失敗", "Hot Update Failed");
        prompt.message =
            pickText("系统未能打开更新地址，请检查网络后重试。", "系統未能開啟更新位址，請檢查網路後重試。",
                     "The system could not open the update link. Check the network and try again.");
    }
    return prompt;
}

} // namespace

Task<> offerUpdate(QObject*, QString publishedVersion)
{
    const auto target = publishedVersion.trimmed();
    // Equal versions compare as 0 and end here without a prompt, as older ones do.
    if (compareAppVersionOrder(target, runningVersion()) < 1)
        co_return;
    // Any answer other than the update key counts as declining.
    if (co_await showPrompt(offerPrompt(target)) != updateKey)
        co_return;
    co_await delay(140ms);
    co_await showPrompt(resultPrompt(QDesktopServices::openUrl(QUrl(appUpdateAddress()))));
}

} // namespace jorvex
