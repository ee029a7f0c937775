#pragma once

#include "core/router/PageState.h"
#include "domain/wallet/WalletNotifier.h"

namespace jorvex {

/// "2024-03-05 09:07:02" in local time; the text itself when it is no time, "-" when there is none.
QString paymentTimeLabel(const QString& text);

/// Follows one online top-up order until it is paid, then goes to the ledger after a short countdown.
class PaymentResultPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "outTradeNo")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool paid READ paid NOTIFY changed)

public:
    explicit PaymentResultPageState(QObject* parent = nullptr);

    bool loading() const { return loading_; }
    QString status() const;
    QString headline() const;
    QString message() const;
    QString countdownText() const;
    QVariantList rows() const;
    bool paid() const { return status() == "paid"; }

    Q_INVOKABLE void refresh() { load(true); }
    Q_INVOKABLE void openLedger();
    Q_INVOKABLE void backToWallet();

protected:
    void start() override;

private:
    Task<> load(bool initial);
    QString outTradeNo() const { return argument("outTradeNo").trimmed(); }
    QString title(const QString& status) const;

    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<QJsonObject> order_;
    Timer poll_;
    Timer redirect_;
    int countdown_ = 3;
};

} // namespace jorvex
