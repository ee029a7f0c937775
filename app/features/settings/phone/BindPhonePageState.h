/*
 * Declares the state of the page that links or replaces a phone number. Whether it links or
 * replaces follows from the "currentPhone" argument alone, read once in start(). Two separate
 * SmsCode objects serve the new and the old number, and their sending state joins the page's own
 * flag in isBusy().
 */
#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AccountSecurityService.h"
#include "shared/sms/SmsCode.h"

namespace jorvex {

/// Links a phone number to the account or, given the argument "currentPhone", replaces that one. The page
/// closes with true when it has.
class BindPhonePageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "currentPhone")
    QML_ELEMENT
    Q_PROPERTY(bool changing READ isChanging NOTIFY changed)
    /// The last four digits of the number that is linked now.
    Q_PROPERTY(QString oldEnding READ oldEnding NOTIFY changed)
    Q_PROPERTY(bool smsReady READ isSmsReady NOTIFY changed)
    Q_PROPERTY(bool smsUnavailable READ isSmsUnavailable NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(jorvex::SmsCode* newSms READ newSms CONSTANT)
    Q_PROPERTY(jorvex::SmsCode* oldSms READ oldSms CONSTANT)

public:
    // False until start() has read the argument, so it must not be relied on earlier.
    bool isChanging() const { return !currentPhone_.isEmpty(); }
    QString oldEnding() const;
    bool isSmsReady() const { return settings_.value().smsBindReady; }
    // Waits for the settings to load, so that the page does not report SMS as unavailable merely
    // because nothing is known yet. Until then both this and isSmsReady() can be false.
    bool isSmsUnavailable() const { return settings_.isLoaded() && !isSmsReady(); }
    // Covers both codes, so that neither can be sent while the other is on its way or a binding
    // runs.
    bool isBusy() const { return binding_ || newSms_.isSending() || oldSms_.isSending(); }
    SmsCode* newSms() { return &newSms_; }
    SmsCode* oldSms() { return &oldSms_; }

    Q_INVOKABLE void sendNewCode(const QString& phone);
    Q_INVOKABLE void sendOldCode() { sendCode(&oldSms_, {}, PhoneCodeTarget::currentPhone); }
    Q_INVOKABLE void confirm(const QString& phone, const QString& code, const QString& oldCode)
    {
        bind(phone, code, oldCode);
    }

private:
    void start() override;
    Task<> sendCode(SmsCode* sms, QString phone, PhoneCodeTarget target);
    Task<> bind(QString phone, QString code, QString oldCode);

    AccountSecurityService& security_ = accountSecurityServiceProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    QString currentPhone_;
    SmsCode newSms_;
    SmsCode oldSms_;
    // True from the moment bind() has accepted the input until the service has answered.
    bool binding_ = false;
};

} // namespace jorvex
