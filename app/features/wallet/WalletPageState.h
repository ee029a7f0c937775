/*
 * Declares the page object that QML binds to. Its properties share one changed signal, so a single
 * emit makes the view read them all again, and the loads run as coroutines whose results land in
 * the private fields.
 */
#pragma once

#include "core/router/PageState.h"
#include "domain/wallet/WalletNotifier.h"

namespace jorvex {

/// "My wallet": the balance, what the server allows, the unconfirmed debits of this device with a check
/// behind each, the server's notice and the latest top-up orders.
class WalletPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "embedded")
    Q_PROPERTY(QString balance READ balance NOTIFY changed)
    Q_PROPERTY(bool balanceShown MEMBER balanceShown_ NOTIFY changed)
    Q_PROPERTY(QString restriction READ restriction NOTIFY changed)
    Q_PROPERTY(QString pinDetail READ pinDetail NOTIFY changed)
    Q_PROPERTY(QVariantList pendingDebits READ pendingDebits NOTIFY changed)
    Q_PROPERTY(QString walletNotice READ walletNotice NOTIFY changed)
    Q_PROPERTY(QVariantList orders READ orders NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

public:
    explicit WalletPageState(QObject* parent = nullptr);

    QString balance() const;
    QString restriction() const;
    QString pinDetail() const;
    QVariantList pendingDebits() const;
    QString walletNotice() const;
    QVariantList orders() const;
    bool refreshing() const { return refreshing_; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openTransactions();
    Q_INVOKABLE void openPin();
    Q_INVOKABLE void checkDebit(const QString& requestId);
    Q_INVOKABLE void hideOrder(const QString& id);
    Q_INVOKABLE void showHelp(bool topUp);
    Q_INVOKABLE void showAbout();

protected:
    void start() override;

private:
    Task<> loadSettings();
    Task<> loadOrders();
    Task<> runRefresh();
    Task<> check(qint64 walletId, QString requestId);
    std::optional<QString> restrictionFor(bool forPin) const;
    bool embedded() const { return argument<bool>("embedded"); }

    WalletNotifier& wallet_;
    // Empty both while a load is under way and after one failed; settingsFailed_ tells the two
    // apart.
    std::optional<WalletSettings> settings_;
    // Numbers the loads so that a superseded reply can be recognised and dropped.
    Generation settingsLoads_;
    bool settingsFailed_ = false;
    // QML writes this directly through the MEMBER property; balance() then switches between the
    // amount and dots.
    bool balanceShown_ = true;
    bool refreshing_ = false;
    // Milliseconds from Clock::nowMs(); negative until the first bar.
    qint64 pinBarShownAt_ = -1;
    // Already without the hidden ones; orders() narrows it further.
    QList<QJsonObject> orders_;
    QSet<QString> hiddenOrders_;
};

} // namespace jorvex
