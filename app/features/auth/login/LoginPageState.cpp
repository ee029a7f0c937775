#include "features/auth/login/LoginPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/utils/Log.h"
#include "features/auth/login/LoginRules.h"
#include "features/auth/switcher/AccountSwitcherSheetState.h"

namespace jorvex {

void LoginPageState::start()
{
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    connect(&accounts_, &AccountManager::changed, this, &PageState::changed);
    restorePassword();
}

void LoginPageState::setUsername(const QString& username)
{
    if (username != username_ && std::exchange(passwordIsRestored_, false))
        password_.clear();
    username_ = username;
    showError();
}

void LoginPageState::setPassword(const QString& password)
{
    password_ = password;
    showError();
}

void LoginPageState::setRememberPassword(bool remember)
{
    rememberPassword_ = remember;
    emit changed();
    if (!remember)
        forgetPassword();
}

void LoginPageState::switchIdentity()
{
    byPhone_ = !byPhone_;
    password_.clear();
    setUsername({});
}

void LoginPageState::switchAccount()
{
    showAccountSwitcherSheet();
}

Task<> LoginPageState::restorePassword()
{
    const auto remembered = co_await windowsLogin_.remembered();
    if (!remembered || isLoading_ || qrMode_ || !username_.isEmpty() || !password_.isEmpty())
        co_return;
    username_ = remembered->username;
    password_ = remembered->password;
    byPhone_ = remembered->byPhone;
    rememberPassword_ = passwordIsRestored_ = true;
    emit changed();
}

Task<> LoginPageState::forgetPassword()
{
    try {
        co_await windowsLogin_.forgetPassword();
    } catch (const SecretStoreError&) {
        showError([] {
            return pickText("未能清除已保存的密码", "未能清除已儲存的密碼",
                            "Could not remove saved password");
        });
    }
}

Task<> LoginPageState::login()
{
    if (isLoading_)
        co_return;
    if (const auto problem = loginFormProblem(agreed_, username_, password_); !problem.isEmpty())
        co_return showError([problem] { return localized(problem); });

    const Credentials credentials{username_.trimmed(), password_.trimmed(), byPhone_};
    const SignInChoices choices{
        .autoSignIn = autoSignIn_,
        .username = credentials.username,
        .password = rememberPassword_ ? std::optional(credentials.password) : std::nullopt,
        .byPhone = byPhone_,
    };
    isLoading_ = true;
    emit changed();
    const auto response = co_await auth_.login(credentials, choices);
    isLoading_ = false;
    logLine("Login") << "response.code:" << response.code;
    if (response.code == deviceLockChallengeCode)
        co_return handleDeviceLockChallenge(response.data, choices);
    if (response.isSuccess())
        co_return showError();
    showError([message = response.message] {
        return localizeServerMessage(message, {"登录失败，请稍后重试", "登入失敗，請稍後重試",
                                               "Login failed. Please try again later."});
    });
}

void LoginPageState::handleDeviceLockChallenge(const Json& challenge, const SignInChoices& choices)
{
    const auto ticket = challenge["verify_ticket"].text();
    if (ticket.isEmpty())
        return showError([] {
            return pickText("设备锁验证信息异常，请重试", "裝置鎖驗證資訊異常，請重試",
                            "Device lock verification data is invalid. Please try again.");
        });
    showError();
    auto dialog = dialogPage("Jorvex.Auth/DeviceVerificationDialog",
                             {{"ticket", ticket}, {"choices", QVariant::fromValue(choices)}});
    dialog.dismissible = false;
    router().show(dialog);
}

Task<> LoginPageState::openForgotPassword()
{
    const auto username =
        (co_await router().push("/forgot-password")).toMap().value("username").toString().trimmed();
    if (username.isEmpty())
        co_return;
    byPhone_ = false;
    setUsername(username);
}

void LoginPageState::showError(std::function<QString()> words)
{
    errorText_ = std::move(words);
    emit changed();
}

} // namespace jorvex
