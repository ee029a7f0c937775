#include "features/auth/login/LoginRules.h"

#include "core/i18n/AppLocalizations.h"

#include <QRegularExpression>

namespace jorvex {

QString passwordMismatchText()
{
    return localized("passwords_do_not_match");
}

QString loginFormProblem(bool agreed, const QString& username, const QString& password)
{
    static const QRegularExpression loginName("^[a-zA-Z0-9_]+$");
    const auto name = username.trimmed();
    if (!agreed)
        return "please_agree_terms";
    if (name.isEmpty())
        return "please_enter_username";
    if (!name.contains(loginName))
        return "username_format_error";
    if (name.size() < shortestLoginName)
        return "username_min_length";
    if (password.isEmpty())
        return "please_enter_password";
    if (password.size() < shortestPassword)
        return "password_min_length";
    return {};
}

} // namespace jorvex
