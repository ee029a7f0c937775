#include "features/auth/register/RegisterRules.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "features/auth/login/LoginRules.h"
#include "shared/sms/SmsCode.h"

namespace jorvex {
namespace {

QString identityProblem(const RegisterForm& form, const QString& nameObjection)
{
    if (form.byPhone) {
        const bool complete = isMainlandPhone(form.phone) && form.code.size() == smsCodeLength;
        return complete
                   ? QString()
                   : pickText("请检查手机号和验证码", "請檢查手機號和驗證碼", "Check phone number and code");
    }
    if (form.username.isEmpty())
        return pickText("请输入用户名", "請輸入用戶名", "Please enter a username");
    if (form.username.size() < shortestLoginName)
        return pickText("用户名至少3位", "用戶名至少 3 位", "Username must be at least 3 characters");
    return nameObjection;
}

} // namespace

QString accountStepProblem(const RegisterForm& form, const QString& nameObjection)
{
    if (const auto problem = identityProblem(form, nameObjection); !problem.isEmpty())
        return problem;
    if (form.password.isEmpty())
        return pickText("请输入密码", "請輸入密碼", "Please enter a password");
    if (form.password.size() < shortestPassword)
        return pickText("密码至少6位", "密碼至少 6 位", "Password must be at least 6 characters");
    return form.repeatedPassword == form.password ? QString() : passwordMismatchText();
}

QString profileStepProblem(const RegisterForm& form, bool requireInviteCode)
{
    if (!form.agreed)
        return pickText("请先阅读并同意用户协议和隐私政策", "請先閱讀並同意用戶協議和隱私政策",
                        "Please read and agree to the User Agreement and Privacy Policy");
    if (form.nickname.isEmpty())
        return localized("please_enter_nickname");
    if (requireInviteCode && form.inviteCode.trimmed().isEmpty())
        return pickText("当前注册必须填写邀请码", "目前註冊必須填寫邀請碼",
                        "An invite code is required for registration");
    return {};
}

Registration registrationOf(const RegisterForm& form)
{
    Registration registration{
        .password = form.password, .nickname = form.nickname, .inviteCode = form.inviteCode.trimmed()};
    if (form.byPhone) {
        registration.phone = form.phone;
        registration.phoneCode = form.code;
    } else {
        registration.username = form.username;
    }
    return registration;
}

} // namespace jorvex
