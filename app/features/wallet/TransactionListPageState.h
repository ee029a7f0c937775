#pragma once

#include "core/router/PageState.h"
#include "domain/wallet/WalletService.h"

namespace jorvex {

/// The ledger's clock: China Standard Time, whatever the device's zone.
QDateTime ledgerTime(const QDateTime& time);
/// "2024-05".
QString ledgerMonthText(QDate month);
/// An entry's time as "05/01 00:30" in China Standard Time.
QString ledgerEntryTime(const QDateTime& time);

/// The ledger, one month at a time, with the month's totals; more pages load as the list nears its end.
class TransactionListPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString monthLabel READ monthLabel NOTIFY changed)
    Q_PROPERTY(QString income READ income NOTIFY changed)
    Q_PROPERTY(QString expense READ expense NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER loading_ NOTIFY changed)
    Q_PROPERTY(bool failed MEMBER failed_ NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)

public:
    explicit TransactionListPageState(QObject* parent = nullptr);

    QString monthLabel() const;
    QString income() const;
    QString expense() const;
    QVariantList rows() const;
    int year() const { return month_.year(); }
    int month() const { return month_.month(); }

    /// Page 1 again, replacing the entries once it arrives.
    Q_INVOKABLE void reload() { load(false); }
    /// The next page, unless one is loading, nothing more is left or the last load failed.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void retry() { load(hasMore_ && !items_.isEmpty()); }
    Q_INVOKABLE void pickMonth();

protected:
    void start() override;

private:
    Task<> load(bool append);
    Task<> choose();

    WalletService& service_;
    QDate month_;
    QList<Transaction> items_;
    Generation loads_;
    qint64 page_ = 0;
    bool loading_ = false;
    bool hasMore_ = false;
    bool failed_ = false;
    std::optional<Money> income_;
    std::optional<Money> expense_;
};

} // namespace jorvex
