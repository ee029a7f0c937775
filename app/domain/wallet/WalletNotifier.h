#pragma once

#include "core/services/membership/MembershipService.h"
#include "core/utils/Preferences.h"
#include "domain/wallet/DebitReceipt.h"
#include "domain/wallet/WalletService.h"

namespace jorvex {

/// What the wallet pages show of the signed-in user's wallet.
struct WalletState {
    std::optional<WalletInfo> wallet;
    /// The ledger's first page.
    QList<Transaction> transactions;
    bool isLoading = false;
    bool isTransactionsLoading = false;
    /// The last failure, in the interface language. Only a successful wallet load clears it.
    std::optional<QString> error;
    qint64 transactionPage = 1;
    bool hasMoreTransactions = true;

    Money balance() const { return wallet ? wallet->balance : Money(); }
};

/// The signed-in user's wallet, and the operations that change it. It belongs to the account, so whatever
/// it starts can never be filed under another account's wallet, and it runs each debit as a task of its own:
/// a page that closes meanwhile only stops waiting.
///
/// Every debit (red packet, transfer, withdrawal, membership purchase) goes through a DebitReceipt: an
/// answer that leaves its outcome open keeps the receipt, and says "not confirmed" rather than "failed";
/// until the user has checked it, no debit with another request id starts. Only one write runs at a time.
///
/// A PIN is handed in for one request and dropped with it.
class WalletNotifier : public QObject {
    Q_OBJECT

public:
    WalletNotifier(WalletService& service, MembershipService& membership, Preferences& store);

    const WalletState& state() const { return state_; }

    /// A visible load does nothing while one runs; a silent one neither waits for nor shows it.
    Task<> loadWallet(bool silent = false);
    /// Empties the ledger, reloads the wallet silently and then the ledger's first page.
    Task<> refresh();
    Task<> loadTransactions();

    /// The created record, or nothing; then the reason is in the state's error.
    Task<std::optional<RedPacketInfo>> sendRedPacket(RedPacketRequest request, QString payPassword,
                                                     QString requestId);
    Task<std::optional<TransferInfo>> transfer(TransferRequest request, QString payPassword,
                                               QString requestId);
    Task<bool> createWithdrawRequest(WithdrawRequest request, QString payPassword, QString requestId);
    /// Buys a plan with the wallet's money; the wallet is loaded first when it is not known.
    Task<bool> purchaseMembership(MembershipPlan plan, QString payPassword, QString requestId,
                                  QString acceptedAgreement);

    Task<bool> setPayPassword(QString password, std::optional<QString> oldPassword);
    Task<bool> verifyPayPassword(QString password);

    /// The request ids whose debits from this wallet are not yet confirmed on this device.
    QStringList pendingDebits(qint64 walletId) const;
    /// Asks the server whether the debit was taken; any failure counts as not.
    Task<bool> isDebitConfirmed(QString requestId);
    /// Forgets a pending debit once the user has acknowledged its outcome.
    void dismissDebit(qint64 walletId, const QString& requestId);

    /// The text for a debit whose outcome is open, or that another open debit holds back.
    static QString checkReceiptText();

signals:
    void changed();
    void pendingDebitsChanged(qint64 walletId);

private:
    template <class Record>
    using Send = std::function<Task<ApiResponse<Record>>()>;

    /// Runs a debit under its receipt. Nothing when it was held back or its outcome is open, with the
    /// reason in the state's error; otherwise the server's certain answer.
    template <class Record>
    Task<std::optional<ApiResponse<Record>>> guarded(QString requestId, Send<Record> send);
    std::optional<DebitReceipt> prepareDebit(const QString& requestId);
    std::optional<QString> operability() const;
    void fail(const QString& error);
    void update(const std::function<void(WalletState&)>& change);

    WalletService& service_;
    MembershipService& membership_;
    Preferences& store_;
    WalletState state_;
    bool busy_ = false;
};

extern const Provider<WalletNotifier> walletNotifierProvider;

/// Whether a reply leaves open if the money moved.
bool isUncertainDebit(qint64 code, bool hasRecord);

} // namespace jorvex
