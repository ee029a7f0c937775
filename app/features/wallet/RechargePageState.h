#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/router/PageState.h"
#include "domain/wallet/WalletNotifier.h"

namespace jorvex {

/// A top-up method's name in the interface language: in English the known payment kinds by their names.
QString rechargeMethodName(const RechargeMethod& method, AppLanguage language = currentLanguage());
/// The receiving account's rows: a JSON object's entries by their labels, or the whole text as one row.
QList<std::pair<QString, QString>> receivingAccountRows(const QString& accountInfo);

/// Tops the wallet up, by hand through one of the service's receiving accounts with an optional proof, or
/// online through a hosted cashier.
class RechargePageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool hasMethods READ hasMethods NOTIFY changed)
    Q_PROPERTY(QString methodName READ methodName NOTIFY changed)
    Q_PROPERTY(QString methodRemark READ methodRemark NOTIFY changed)
    Q_PROPERTY(QString methodIcon READ methodIcon NOTIFY changed)
    Q_PROPERTY(QString paymentTitle READ paymentTitle NOTIFY changed)
    Q_PROPERTY(QString qrImage READ qrImage NOTIFY changed)
    Q_PROPERTY(QVariantList accountRows READ accountRows NOTIFY changed)
    Q_PROPERTY(QString limitText READ limitText NOTIFY changed)
    Q_PROPERTY(int presetIndex READ presetIndex NOTIFY changed)
    Q_PROPERTY(QString typedAmount READ typedAmountText NOTIFY changed)
    Q_PROPERTY(QString note MEMBER note_ NOTIFY changed)
    Q_PROPERTY(bool onlineShown READ onlineShown NOTIFY changed)
    Q_PROPERTY(bool wechatEnabled READ wechatEnabled NOTIFY changed)
    Q_PROPERTY(bool alipayEnabled READ alipayEnabled NOTIFY changed)
    Q_PROPERTY(QString proofImage READ proofImage NOTIFY changed)
    Q_PROPERTY(bool uploadingProof READ uploadingProof NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(bool canPay READ canPay NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(QString balance READ balance NOTIFY changed)

public:
    explicit RechargePageState(QObject* parent = nullptr);

    bool loading() const { return loading_; }
    const QString& notice() const { return notice_; }
    bool hasMethods() const { return !methods_.isEmpty(); }
    QString methodName() const;
    QString methodRemark() const;
    QString methodIcon() const;
    QString paymentTitle() const;
    QString qrImage() const;
    QVariantList accountRows() const;
    QString limitText() const;
    int presetIndex() const { return presetIndex_; }
    const QString& typedAmountText() const { return typed_; }
    bool onlineShown() const { return onlineEnabled_ && (wechatEnabled_ || alipayEnabled_); }
    bool wechatEnabled() const { return wechatEnabled_; }
    bool alipayEnabled() const { return alipayEnabled_; }
    QString proofImage() const;
    bool uploadingProof() const { return uploadingProof_; }
    bool submitting() const { return submitting_; }
    /// The amount in force: the chosen preset, or else what was typed.
    Money amount() const;
    bool canPay() const { return amount().isPositive() && !submitting_; }
    /// The proof must have arrived before the order that shows it is filed.
    bool canSubmit() const { return canPay() && !uploadingProof_; }
    QString submitLabel() const;
    QString balance() const { return wallet_.state().balance().text(); }

    Q_INVOKABLE void choosePreset(int index);
    Q_INVOKABLE void setTypedAmount(const QString& text);
    Q_INVOKABLE void pickMethod();
    Q_INVOKABLE void copy(const QString& value, const QString& label);
    Q_INVOKABLE void pickProof();
    Q_INVOKABLE void clearProof();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void payOnline(const QString& channel);

protected:
    void start() override;

private:
    Task<> load();
    Task<> choose();
    Task<> uploadProof();
    Task<> fileOrder();
    Task<> startOnlinePay(QString channel);
    const RechargeMethod* method() const { return selected_ >= 0 ? &methods_[selected_] : nullptr; }

    WalletNotifier& wallet_;
    bool loading_ = true;
    QString notice_;
    QList<RechargeMethod> methods_;
    qsizetype selected_ = -1;
    int presetIndex_ = -1;
    QString typed_;
    QString note_;
    QString proofUrl_;
    bool onlineEnabled_ = false;
    bool wechatEnabled_ = false;
    bool alipayEnabled_ = false;
    bool requirePhoneBind_ = false;
    bool uploadingProof_ = false;
    bool submitting_ = false;
};

} // namespace jorvex
