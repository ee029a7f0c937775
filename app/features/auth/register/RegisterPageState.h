#pragma once

#include "core/router/PageState.h"
#include "features/auth/register/RegisterRules.h"
#include "features/auth/register/UsernameCheck.h"
#include "shared/sms/SmsCode.h"

#include <functional>

namespace jorvex {

/// The two steps of the registration. The router leaves the page as soon as the session has begun.
class RegisterPageState : public PageState, protected RegisterForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool byPhone MEMBER byPhone NOTIFY edited)
    Q_PROPERTY(QString username MEMBER username NOTIFY edited)
    Q_PROPERTY(QString phone MEMBER phone NOTIFY edited)
    Q_PROPERTY(QString code MEMBER code NOTIFY edited)
    Q_PROPERTY(QString password MEMBER password NOTIFY edited)
    Q_PROPERTY(QString repeatedPassword MEMBER repeatedPassword NOTIFY edited)
    Q_PROPERTY(QString nickname MEMBER nickname NOTIFY edited)
    Q_PROPERTY(QString inviteCode MEMBER inviteCode NOTIFY edited)
    Q_PROPERTY(bool agreed MEMBER agreed NOTIFY edited)
    Q_PROPERTY(bool atProfileStep MEMBER atProfileStep_ NOTIFY changed)
    Q_PROPERTY(bool offersBothIdentities READ offersBothIdentities NOTIFY changed)
    Q_PROPERTY(bool requireInviteCode MEMBER requireInviteCode_ NOTIFY changed)
    Q_PROPERTY(QString avatarPath MEMBER avatarPath_ NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER isLoading_ NOTIFY changed)
    /// Worded again when the language changes.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(jorvex::UsernameCheck* usernameCheck READ usernameCheck CONSTANT)
    Q_PROPERTY(jorvex::SmsCode* sms READ sms CONSTANT)

public:
    bool offersBothIdentities() const { return registrationMode_ == "both"; }
    QString errorMessage() const { return errorMessage_ ? errorMessage_() : QString(); }
    UsernameCheck* usernameCheck() { return &usernameCheck_; }
    SmsCode* sms() { return &sms_; }

    Q_INVOKABLE void sendCode() { requestCode(); }
    Q_INVOKABLE void nextStep();
    Q_INVOKABLE void pickAvatar() { choosePhoto(); }
    Q_INVOKABLE void finish() { submit(); }

signals:
    void edited();

private:
    void start() override;
    void goBack();
    Task<> loadRegisterSettings();
    void apply(const SystemSettings& settings);
    Task<> requestCode();
    Task<> choosePhoto();
    Task<> submit();
    /// Words the error afresh whenever it is read; none clears it.
    void showError(std::function<QString()> words = {});
    /// A text as it came, such as the server's reason.
    void showFixedError(const QString& message);

    ApiClient& api_ = apiClientProvider();
    UsernameCheck usernameCheck_{api_};
    SmsCode sms_;
    QString registrationMode_ = QStringLiteral("account");
    bool requireInviteCode_ = false;
    bool atProfileStep_ = false;
    /// "Next" came while the name was being checked, and is taken again when the answer comes.
    bool nextAwaitsCheck_ = false;
    bool isLoading_ = false;
    QString avatarPath_;
    std::function<QString()> errorMessage_;
};

} // namespace jorvex
