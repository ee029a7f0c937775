#pragma once

#include "domain/wallet/Money.h"

// How the server describes its ways of topping up and of withdrawing. Every fromJson throws JsonError for a
// value of the wrong type.
namespace jorvex {

/// A way of topping up by hand: an account of the service's to pay into outside the application.
struct RechargeMethod {
    qint64 id = 0;
    QString name;
    QString type = QStringLiteral("manual");
    QString qrcodeUrl;
    QString accountInfo;
    Money minAmount;
    Money maxAmount = Money::fromCents(5'000'000);
    QString remark;

    static RechargeMethod fromJson(const Json& json);
};

enum class FormFieldType { text, phone, number, idCard, bankCard, select };

/// One field of a payout form.
struct FormFieldConfig {
    QString key;
    QString label;
    QString hint;
    FormFieldType type = FormFieldType::text;
    bool required = true;
    QStringList options;
    std::optional<qint64> maxLength;
    QString regex;

    static FormFieldConfig fromJson(const Json& json);
};

/// A way of withdrawing, as the server describes it.
struct WithdrawMethod {
    qint64 id = 0;
    QString name;
    QString icon;
    /// The payout form, a JSON list written into a text.
    QString fields = QStringLiteral("[]");
    Money minAmount;
    Money maxAmount = Money::fromCents(5'000'000);
    double fee = 0;
    qint64 status = 1;

    static WithdrawMethod fromJson(const Json& json);
    bool isEnabled() const { return status == 1; }
    /// The form, or nothing when it cannot be decoded; such a method is not offered.
    std::optional<QList<FormFieldConfig>> form() const;
};

} // namespace jorvex
