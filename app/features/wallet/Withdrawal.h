#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/router/PageState.h"
#include "domain/wallet/WalletNotifier.h"

namespace jorvex {

/// A display name made of a technical key: "bank_card" gives "Bank Card"; nothing left gives "Field".
QString withdrawTitleFromKey(const QString& key);
/// A method's name in the interface language: in English the known payment kinds by their English names.
QString withdrawMethodName(const WithdrawMethod& method, AppLanguage language = currentLanguage());
QString withdrawFieldLabel(const FormFieldConfig& field, AppLanguage language = currentLanguage());
QString withdrawFieldHint(const FormFieldConfig& field, AppLanguage language = currentLanguage());
/// "Fee 0.5%", "Fee 2.0%" or "No fee".
QString withdrawFeeText(double fee);
/// The message under a payout field, or empty when its value passes.
QString withdrawFieldError(const FormFieldConfig& field, const QString& value);
/// What an input filter leaves of a typed amount: digits, one point and two decimals, from the start.
QString leadingAmount(const QString& text);

/// Takes money out of the wallet by one of the server's methods, with its payout form. One request id
/// serves every attempt from this opening of the page.
class WithdrawPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString balance READ balance NOTIFY changed)
    Q_PROPERTY(QString amount READ amount WRITE setAmount NOTIFY changed)
    Q_PROPERTY(bool hasMethod READ hasMethod NOTIFY changed)
    Q_PROPERTY(QString methodName READ methodName NOTIFY changed)
    Q_PROPERTY(QString methodIcon READ methodIcon NOTIFY changed)
    Q_PROPERTY(QString feeText READ feeText NOTIFY changed)
    Q_PROPERTY(QString limitText READ limitText NOTIFY changed)
    Q_PROPERTY(QVariantList fields READ fields NOTIFY formChanged)
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)

public:
    explicit WithdrawPageState(QObject* parent = nullptr);

    QString balance() const { return wallet_.state().balance().text(); }
    const QString& amount() const { return amount_; }
    void setAmount(const QString& amount);
    bool hasMethod() const { return selected_ >= 0; }
    QString methodName() const;
    QString methodIcon() const;
    QString feeText() const;
    QString limitText() const;
    QVariantList fields() const;
    const QVariantMap& errors() const { return errors_; }
    bool canSubmit() const;
    bool submitting() const { return submitting_; }
    QString submitLabel() const;

    Q_INVOKABLE void setValue(const QString& key, const QString& value);
    Q_INVOKABLE void withdrawAll();
    Q_INVOKABLE void pickMethod();
    Q_INVOKABLE void submit();

signals:
    void formChanged();

protected:
    void start() override;

private:
    struct Method {
        WithdrawMethod wire;
        QList<FormFieldConfig> form;
    };

    Task<> loadMethods();
    Task<> choose();
    Task<> run();
    void select(qsizetype index);
    const Method* method() const { return selected_ >= 0 ? &methods_[selected_] : nullptr; }

    WalletNotifier& wallet_;
    QString requestId_;
    QList<Method> methods_;
    qsizetype selected_ = -1;
    QString amount_;
    QHash<QString, QString> values_;
    QVariantMap errors_;
    bool submitting_ = false;
};

} // namespace jorvex
