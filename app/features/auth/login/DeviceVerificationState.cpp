#include "features/auth/login/DeviceVerificationState.h"

#include "core/i18n/AppLanguage.h"
#include "features/auth/login/LoginRules.h"

namespace jorvex {

Task<> DeviceVerificationState::submit(QString code)
{
    if (submitting_)
        co_return;
    if (code.size() < shortestSmsCode)
        co_return show(
            false, pickText("请输入正确的验证码", "請輸入正確的驗證碼", "Enter a valid verification code"));
    show(true);
    const auto response =
        co_await auth_.verifyDeviceLockLogin(argument("ticket"), code, argument<SignInChoices>("choices"));
    if (!response.isSuccess())
        show(false, response.message);
}

void DeviceVerificationState::show(bool submitting, const QString& error)
{
    submitting_ = submitting;
    error_ = error;
    emit changed();
}

} // namespace jorvex
