/*
 * Backs the privacy and account security page: it loads the settings, device count and blocked
 * list, and writes changes back. A picker or a switch copies the current settings, alters one
 * field and passes the whole copy to apply(), which reports a failure. Changing the password and
 * deleting the account share one path: the code dialog runs for the current account, and if it
 * closes with true the session is ended by a coroutine that does not depend on the page.
 */
#include "features/settings/security/PrivacySettingsPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/device_sessions/DeviceInfo.h"
#include "core/utils/AccountPreferences.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

/// The end of the session outlives the page, which goes with the account; so it is no task of the page's.
Task<> endAccountSession(QString accountId, bool deleted)
{
    // Only a deleted account loses its stored preferences; after a password change they stay for
    // the next sign-in. The id comes in as an argument, since after logout the service no longer
    // has to know it.
    if (deleted)
        AccountPreferences::wipe(preferencesProvider(), accountId);
    co_await authServiceProvider().logout();
    appRouterProvider().go("/login");
    AppSnackBar::plain(deleted ? pickText("账号已删除", "帳號已刪除", "Account deleted")
                               : pickText("密码已修改，请重新登录", "密碼已修改，請重新登入",
                                          "Password changed. Sign in again."));
}

} // namespace

void PrivacySettingsPageState::start()
{
    privacyOnly_ = argument<bool>("privacyOnly");
    securityOnly_ = argument<bool>("accountSecurityOnly");
    connect(&privacy_, &PrivacySettingsService::changed, this, &PageState::changed);
    connect(deviceCount_.get(), &DeviceCount::changed, this, &PageState::changed);
    // A refresh that is already running is left to finish; its result arrives through the signal
    // connected above.
    if (!deviceCount_->isLoading())
        deviceCount_->refresh();
    privacy_.load();
    loadBlocked();
    emit changed();
}

QString PrivacySettingsPageState::title() const
{
    // Without either argument, when both halves are shown, the title is the one for privacy.
    return securityOnly_ ? localized("account_security") : localized("privacy");
}

QString PrivacySettingsPageState::sessionsText() const
{
    return deviceCount_->isLoading() ? "..." : deviceCountText(deviceCount_->value());
}

QString PrivacySettingsPageState::blockedText() const
{
    // Three states are told apart: no answer yet gives "...", a failed first load gives "0", and a
    // known count wins over both, even if a later load fails.
    if (!blockedCount_)
        return blockedFailed_ ? "0" : "...";
    return QString::number(*blockedCount_);
}

Task<> PrivacySettingsPageState::loadBlocked()
{
    const auto response = co_await blocks_.load();
    // The count is read from the list only after success; on failure an earlier count is left in
    // place.
    if (response.isSuccess())
        blockedCount_ = blocks_.users().size();
    else
        blockedFailed_ = true;
    emit changed();
}

// Takes a pointer to the member, so one picker serves each setting of the everyone, contacts or
// nobody kind.
Task<> PrivacySettingsPageState::choose(QString PrivacySettings::* field, QString titleKey)
{
    const auto title = localized(titleKey);
    // The stored value is normalized first so that it can match one of the three options, both as
    // the marked choice and in the comparison below.
    const auto current = normalizePrivacyVisibility(privacy_.value().*field);
    QList<MobileAction> options;
    for (const auto* value : {"everyone", "contacts", "nobody"})
        options.append({value, privacyVisibilityLabel(value)});
    const auto chosen = co_await choosePreference(
        pickText("谁可以看到你的" + title, "誰可以看到你的" + title, "Who can see your " + title), options,
        current);
    // An empty answer means nothing was picked, and picking the current value again sends no
    // request.
    if (chosen.isEmpty() || chosen == current)
        co_return;
    // Copied after the picker has closed, not before, so changes made to other fields while it was
    // open are not overwritten with old values.
    auto wanted = privacy_.value();
    wanted.*field = chosen;
    co_await apply(wanted);
}

Task<> PrivacySettingsPageState::flip(bool PrivacySettings::* field, bool on)
{
    auto wanted = privacy_.value();
    wanted.*field = on;
    co_await apply(wanted);
}

Task<> PrivacySettingsPageState::apply(PrivacySettings wanted)
{
    // Until the answer comes the switch shows the wish; afterwards it shows what the server holds.
    const auto response = co_await privacy_.change(wanted);
    // A client failure means the server gave no answer to quote, so the notice says that nothing
    // was saved; otherwise the server's own message is shown.
    if (!response.isSuccess())
        AppSnackBar::plain(response.code == clientFailureCode
                               ? pickText("网络不可用，设置未保存", "網路不可用，設定未儲存",
                                          "No connection. The setting was not saved.")
                               : privacyServerMessage(response.message));
    emit changed();
}

// Asks first, then posts the request. The device count is refreshed only on success, while a
// notice follows either way.
Task<> PrivacySettingsPageState::runEndOtherSessions()
{
    const bool confirmed = co_await confirmSetting(
        {.title = pickText("终止所有其他会话", "終止所有其他工作階段", "End All Other Sessions"),
         .message = pickText(
             "确定要登出其他所有设备吗？这将终止除当前设备外的所有登录会话。",
             "確定要登出其他所有裝置嗎？這將終止目前裝置以外的所有登入工作階段。",
             "Sign out all other devices? This will end every login session except the current one."),
         .confirmLabel = pickText("终止", "終止", "End"),
         .destructive = true});
    if (!confirmed)
        co_return;
    const auto response = co_await apiClientProvider().post("user/sessions/terminate-others");
    if (response.isSuccess())
        deviceCount_->refresh();
    AppSnackBar::plain(response.isSuccess() ? pickText("已终止所有其他会话", "已終止所有其他工作階段",
                                                       "All other sessions ended")
                       : response.code == clientFailureCode ? localized("operation_failed")
                                                            : privacyServerMessage(response.message));
}

Task<> PrivacySettingsPageState::runOpenBlocked()
{
    co_await push(router().pageFor("/settings/blocked"));
    // The user may have unblocked someone on the page just left, so the count is loaded again once
    // it closes.
    loadBlocked();
}

Task<> PrivacySettingsPageState::runDeleteAccount()
{
    const bool confirmed = co_await confirmSetting(
        {.title = pickText("删除账号", "刪除帳號", "Delete Account"),
         .message = pickText(
             "警告：此操作不可逆！\n\n删除账号后，你的所有聊天记录、群组、频道等数据将被永久删除，无法恢复。",
             "警告：此操作不可逆！\n\n刪除帳號後，你的所有聊天記錄、群組、頻道等資料將被永久刪除，無法恢復。",
             "Warning: This action cannot be undone!\n\nAfter deletion, all chats, groups, channels, "
             "and related data will be permanently removed and cannot be recovered."),
         .confirmLabel = pickText("继续", "繼續", "Continue"),
         .destructive = true});
    // This prompt only leads on to the code dialog; nothing is deleted until the code is confirmed
    // there.
    if (confirmed)
        co_await runAccountChange(true);
}

Task<> PrivacySettingsPageState::runAccountChange(bool deletion)
{
    // Kept so that the dialog and the check after it refer to the account that was signed in when
    // the change began.
    const auto accountId = auth_.userId();
    if (accountId.isEmpty())
        co_return;
    const auto done = co_await router().show(dialogPage(
        "Jorvex.Settings/AccountCodeDialog", {{"forDeletion", deletion}, {"accountUuid", accountId}}));
    // A dialog dismissed without a result converts to false. The id is compared again because the
    // session may have changed while the dialog was open, and another account must not be logged
    // out. The coroutine is not awaited, since the page may go away during it.
    if (done.toBool() && auth_.userId() == accountId)
        endAccountSession(accountId, deletion);
}

} // namespace jorvex
