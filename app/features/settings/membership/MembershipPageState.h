#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"
#include "core/state/ListModel.h"
#include "domain/wallet/WalletNotifier.h"

namespace jorvex {

struct MembershipOfferRow {
    Q_GADGET
    QML_VALUE_TYPE(membershipOfferRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(qint64 planId MEMBER planId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int colorIndex MEMBER colorIndex CONSTANT)
    Q_PROPERTY(QStringList benefits MEMBER benefits CONSTANT)
    Q_PROPERTY(QString price MEMBER price CONSTANT)
    Q_PROPERTY(QString days MEMBER days CONSTANT)

public:
    QString key;
    qint64 planId = 0;
    QString title;
    int colorIndex = 0;
    QStringList benefits;
    QString price;
    QString days;

    bool operator==(const MembershipOfferRow&) const = default;
};

/// The user's membership and the plans on offer, bought with the wallet's money. One purchase runs at a
/// time, under one request id from the page's opening until a purchase succeeds, so that no retry pays twice.
class MembershipPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "embedded")
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool agreed READ isAgreed WRITE setAgreed NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString uuid READ uuid NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(jorvex::ListModelBase* offers READ offers CONSTANT)
    Q_PROPERTY(qint64 selectedPlanId READ selectedPlanId NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString balanceLine READ balanceLine NOTIFY changed)
    /// "switch" for a plan that waits until the running one ends, "checkout", or "tip".
    Q_PROPERTY(QString checkout READ checkout NOTIFY changed)
    Q_PROPERTY(QString checkoutLabel READ checkoutLabel NOTIFY changed)
    Q_PROPERTY(QString tip READ tip NOTIFY changed)
    /// A running membership whose plan is no longer offered: it shows what it gives, and cannot be renewed.
    Q_PROPERTY(bool planUnlisted READ isPlanUnlisted NOTIFY changed)
    Q_PROPERTY(QStringList currentBenefits READ currentBenefits NOTIFY changed)
    /// Label and amount by turns, shown where no plan's card says them.
    Q_PROPERTY(QStringList sharedLimits READ sharedLimits NOTIFY changed)

public:
    bool isLoading() const { return loading_; }
    QString error() const { return error_; }
    bool isBusy() const { return busy_; }
    bool isAgreed() const { return agreed_; }
    void setAgreed(bool agreed);
    QString name() const;
    QString uuid() const { return auth_.userId(); }
    QString avatar() const { return auth_.user() ? auth_.user()->avatar : QString(); }
    QString statusLine() const;
    ListModelBase* offers() { return &rows_; }
    qint64 selectedPlanId() const { return selected_.value_or(0); }
    QString description() const;
    QString balanceLine() const;
    QString checkout() const;
    QString checkoutLabel() const;
    QString tip() const;
    bool isPlanUnlisted() const;
    QStringList currentBenefits() const;
    QStringList sharedLimits() const;

    Q_INVOKABLE void reload() { load(true); }
    Q_INVOKABLE void select(qint64 planId);
    Q_INVOKABLE void buy() { runBuy(); }
    /// In the browser; says so when it cannot.
    Q_INVOKABLE void openAgreement() const;

private:
    void start() override;
    Task<> load(bool refreshWallet);
    Task<> runBuy();
    void showOffers();
    bool isActive() const;
    const MembershipPlan* selectedPlan() const;
    void say(const QString& text) const;
    /// Whether a debit of the wallet other than this attempt's is still unresolved, which it then says.
    bool refusesForPendingDebit(qint64 walletId) const;

    AuthService& auth_ = authServiceProvider();
    WalletNotifier& wallet_ = walletNotifierProvider();
    MembershipService& membership_ = membershipServiceProvider();
    std::optional<MembershipBundle> bundle_;
    std::optional<qint64> selected_;
    bool loading_ = true;
    bool busy_ = false;
    bool agreed_ = false;
    QString error_;
    QString requestId_;
    ListModel<MembershipOfferRow> rows_{&MembershipOfferRow::key, this};
};

} // namespace jorvex
