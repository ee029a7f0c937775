#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"

#include <functional>

namespace jorvex {

/// The sign-in form. The router leaves the page as soon as the session has begun.
class LoginPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString username MEMBER username_ WRITE setUsername NOTIFY changed)
    Q_PROPERTY(QString password MEMBER password_ WRITE setPassword NOTIFY changed)
    Q_PROPERTY(bool byPhone MEMBER byPhone_ NOTIFY changed)
    Q_PROPERTY(bool rememberPassword MEMBER rememberPassword_ WRITE setRememberPassword NOTIFY changed)
    Q_PROPERTY(bool autoSignIn MEMBER autoSignIn_ NOTIFY changed)
    Q_PROPERTY(bool agreed MEMBER agreed_ NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER isLoading_ NOTIFY changed)
    /// Worded again when the language changes.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canRegister READ canRegister NOTIFY changed)
    Q_PROPERTY(bool hasSavedAccounts READ hasSavedAccounts NOTIFY changed)
    Q_PROPERTY(bool qrMode MEMBER qrMode_ NOTIFY changed)

public:
    QString displayName() const { return settings_.value().displayName(); }
    QString errorText() const { return errorText_ ? errorText_() : QString(); }
    bool canRegister() const { return settings_.value().allowRegister; }
    bool hasSavedAccounts() const { return !accounts_.getAccounts().isEmpty(); }

    void setUsername(const QString& username);
    void setPassword(const QString& password);
    void setRememberPassword(bool remember);
    Q_INVOKABLE void switchIdentity();
    Q_INVOKABLE void submit() { login(); }
    Q_INVOKABLE void forgotPassword() { openForgotPassword(); }
    Q_INVOKABLE void switchAccount();

private:
    void start() override;
    Task<> restorePassword();
    Task<> forgetPassword();
    Task<> login();
    void handleDeviceLockChallenge(const Json& challenge, const SignInChoices& choices);
    Task<> openForgotPassword();
    /// Words the error afresh whenever it is read; none clears it.
    void showError(std::function<QString()> words = {});

    AuthService& auth_ = authServiceProvider();
    AccountManager& accounts_ = accountManagerProvider();
    WindowsLogin& windowsLogin_ = windowsLoginProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();

    QString username_;
    QString password_;
    /// The password is the remembered one, which belongs to the name as it stands.
    bool passwordIsRestored_ = false;
    bool byPhone_ = false;
    bool rememberPassword_ = false;
    bool autoSignIn_ = false;
    bool agreed_ = false;
    bool qrMode_ = false;
    bool isLoading_ = false;
    std::function<QString()> errorText_;
};

} // namespace jorvex
