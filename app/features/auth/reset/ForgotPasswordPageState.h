#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AccountSecurityService.h"
#include "features/auth/reset/ResetRules.h"
#include "shared/sms/SmsCode.h"

#include <functional>

namespace jorvex {

/// Sets a new password with an SMS code. The page then closes with a map that may hold the "username".
class ForgotPasswordPageState : public PageState, protected ResetForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phone MEMBER phone NOTIFY edited)
    Q_PROPERTY(QString code MEMBER code NOTIFY edited)
    Q_PROPERTY(QString newPassword MEMBER newPassword NOTIFY edited)
    Q_PROPERTY(QString repeatedPassword MEMBER repeatedPassword NOTIFY edited)
    Q_PROPERTY(bool submitting MEMBER isSubmitting_ NOTIFY changed)
    /// The program's own words follow the language; a reason that the server gave stays as it came.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool messageIsError MEMBER messageIsError_ NOTIFY changed)
    Q_PROPERTY(jorvex::SmsCode* sms READ sms CONSTANT)

public:
    SmsCode* sms() { return &sms_; }
    QString message() const { return message_ ? message_() : QString(); }

    Q_INVOKABLE void sendCode() { requestCode(); }
    Q_INVOKABLE void submit() { reset(); }

signals:
    void edited();

private:
    void start() override;
    Task<> requestCode();
    Task<> reset();
    void leave(const QVariant& result);
    /// Words the message afresh whenever it is read.
    void showMessage(std::function<QString()> message, bool isError = true);
    /// A message as it came, or none when it is empty.
    void showFixedMessage(const QString& message, bool isError = true);

    AccountSecurityService& security_ = accountSecurityServiceProvider();
    SmsCode sms_;
    bool isSubmitting_ = false;
    std::function<QString()> message_;
    bool messageIsError_ = false;
};

} // namespace jorvex
