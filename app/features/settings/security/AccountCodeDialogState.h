#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AccountSecurityService.h"
#include "shared/sms/SmsCode.h"

namespace jorvex {

/// The SMS code that confirms a new password or, with the argument "forDeletion", the end of the account.
/// It acts only for the account given as "accountUuid", and closes with true once the server has done it.
class AccountCodeDialogState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "forDeletion,accountUuid")
    QML_ELEMENT
    Q_PROPERTY(bool forDeletion READ forDeletion NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    /// Whether the message tells of a failure, and not that a code is on its way.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(jorvex::SmsCode* sms READ sms CONSTANT)

public:
    bool forDeletion() const { return forDeletion_; }
    bool isBusy() const { return busy_ || sms_.isSending(); }
    QString message() const;
    bool hasFailed() const { return !codeSent_ && !message_.isEmpty(); }
    SmsCode* sms() { return &sms_; }

    Q_INVOKABLE void sendCode() { runSendCode(); }
    Q_INVOKABLE void confirm(const QString& confirmation, const QString& code, const QString& password,
                             const QString& repeated)
    {
        runConfirm(confirmation, code, password, repeated);
    }

private:
    void start() override;
    bool isForThisAccount() const;
    Task<> runSendCode();
    Task<> runConfirm(QString confirmation, QString code, QString password, QString repeated);
    void say(const QString& message);

    AccountSecurityService& security_ = accountSecurityServiceProvider();
    AuthService& auth_ = authServiceProvider();
    bool forDeletion_ = false;
    QString accountUuid_;
    bool busy_ = false;
    QString message_;
    /// The message is the notice that a code was sent, worded in the language of the moment.
    bool codeSent_ = false;
    SmsCode sms_;
};

/// What keeps the change from being sent; empty when nothing does.
QString accountCodeProblem(bool forDeletion, const QString& confirmation, const QString& code,
                           const QString& password, const QString& repeated);

} // namespace jorvex
