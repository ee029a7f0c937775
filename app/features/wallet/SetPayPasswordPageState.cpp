/*
 * Walks the user through entering a payment PIN on a keypad, one step at a time, and stores it
 * through the wallet. Each key goes to the entry of the current step, and a completed entry
 * triggers the next move: checking the current PIN, going on to the confirmation, or submitting.
 * Keys are ignored while a wallet call runs, so the entries can't change under it.
 */
#include "features/wallet/SetPayPasswordPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"

namespace jorvex {

SetPayPasswordPageState::SetPayPasswordPageState(QObject* parent)
    : PinKeypadState(false, parent), wallet_(walletNotifierProvider())
{
}

// Step 0 checks the current PIN, 1 takes the new one and 2 its confirmation. A first PIN has
// nothing to check and starts at 1.
void SetPayPasswordPageState::start()
{
    step_ = isUpdate() ? 0 : 1;
    emit changed();
}

PinEntry& SetPayPasswordPageState::current()
{
    return step_ == 0 ? old_ : step_ == 1 ? new_ : confirmation_;
}

QString SetPayPasswordPageState::pageTitle() const
{
    return isUpdate() ? pickText("修改支付密码", "修改支付密碼", "Change Payment Password")
                      : pickText("设置支付密码", "設定支付密碼", "Set Payment Password");
}

QString SetPayPasswordPageState::heading() const
{
    if (step_ == 0)
        return pickText("验证原密码", "驗證原密碼", "Verify Current Password");
    if (step_ == 1)
        return isUpdate() ? pickText("设置新密码", "設定新密碼", "Set New Password") : pageTitle();
    return isUpdate() ? localized("confirm_new_password")
                      : pickText("确认支付密码", "確認支付密碼", "Confirm Payment Password");
}

QString SetPayPasswordPageState::subtitle() const
{
    if (step_ == 0)
        return pickText("请输入原支付密码进行验证", "請輸入原支付密碼進行驗證",
                        "Enter your current payment password for verification");
    if (step_ == 1)
        return pickText("请设置6位数字支付密码", "請設定 6 位數字支付密碼",
                        "Set a 6-digit numeric payment password");
    return pickText("请再次输入支付密码", "請再次輸入支付密碼", "Enter the payment password again");
}

void SetPayPasswordPageState::press(const QString& key)
{
    if (loading_)
        return;
    // The last error stays on screen until the next key is pressed.
    error_.clear();
    const bool complete = current().press(key);
    emit changed();
    if (!complete)
        return;
    if (step_ == 0) {
        verifyOld();
    } else if (step_ == 1) {
        step_ = 2;
        emit changed();
    } else {
        submit();
    }
}

// The count rises even when the text repeats, so a second identical error can still be noticed by
// the view.
void SetPayPasswordPageState::showError(const QString& text)
{
    error_ = text;
    ++errorCount_;
    emit changed();
}

Task<> SetPayPasswordPageState::verifyOld()
{
    loading_ = true;
    emit changed();
    const bool valid = co_await wallet_.verifyPayPassword(old_.digits());
    loading_ = false;
    // The verified digits are kept, because submit() has to send them along with the new PIN.
    if (valid) {
        step_ = 1;
        emit changed();
        co_return;
    }
    old_.clear();
    showError(wallet_.state().error.value_or(
        pickText("密码错误，请重试", "密碼錯誤，請重試", "Incorrect password, please try again")));
}

Task<> SetPayPasswordPageState::submit()
{
    // Only the confirmation is emptied and the step stays 2, so the user repeats it against the
    // same first entry. After 123456 and then 123465, the new PIN is still 123456.
    if (new_.digits() != confirmation_.digits()) {
        confirmation_.clear();
        co_return showError(localized("passwords_do_not_match"));
    }
    loading_ = true;
    emit changed();
    const auto old = isUpdate() ? std::optional(old_.digits()) : std::nullopt;
    const bool stored = co_await wallet_.setPayPassword(new_.digits(), old);
    loading_ = false;
    // The new PIN survives a failed call too: completing the confirmation again submits once more.
    if (!stored) {
        confirmation_.clear();
        co_return showError(wallet_.state().error.value_or(
            pickText("设置失败，请重试", "設定失敗，請重試", "Failed to set password, please try again")));
    }
    AppSnackBar::success(isUpdate()
                             ? pickText("密码修改成功", "密碼修改成功", "Password updated successfully")
                             : pickText("密码设置成功", "密碼設定成功", "Password set successfully"));
    old_.clear();
    new_.clear();
    confirmation_.clear();
    close();
}

} // namespace jorvex
