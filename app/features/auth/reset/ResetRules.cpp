#include "features/auth/reset/ResetRules.h"

#include "core/i18n/AppLanguage.h"
#include "features/auth/login/LoginRules.h"

#include <QRegularExpression>

namespace jorvex {

QString resetPhoneProblem(const QString& phone)
{
    // Wider than the rule for new numbers, so that no number that is already bound is locked out.
    static const QRegularExpression pattern("^1[0-9]{10}$");
    if (phone.trimmed().contains(pattern))
        return {};
    return pickText("请输入正确的手机号", "請輸入正確的手機號", "Please enter a valid phone number");
}

QString resetFormProblem(const ResetForm& form)
{
    if (const auto problem = resetPhoneProblem(form.phone); !problem.isEmpty())
        return problem;
    if (form.code.trimmed().size() < shortestSmsCode)
        return pickText("请输入短信验证码", "請輸入短信驗證碼", "Please enter the SMS verification code");
    if (form.newPassword.size() < shortestPassword || form.newPassword.size() > longestPassword)
        return pickText("新密码需要6-20位", "新密碼需要 6-20 位", "The new password must be 6-20 characters");
    return form.repeatedPassword == form.newPassword ? QString() : passwordMismatchText();
}

} // namespace jorvex
