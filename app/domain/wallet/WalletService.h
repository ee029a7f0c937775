#pragma once

#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "domain/wallet/CashierRecords.h"
#include "domain/wallet/WalletRecords.h"

namespace jorvex {

/// One month of the ledger, as one page of it came.
struct LedgerPage {
    QString month;
    QList<Transaction> entries;
    qint64 total = 0;
    std::optional<Money> income;
    std::optional<Money> expense;

    static LedgerPage fromJson(const Json& json);
};

/// What a debit is for, and with which request id and PIN it goes out. The PIN lives only as long as this
/// value: it is never stored or logged.
struct RedPacketRequest {
    QString chatId;
    QString message;
    qint64 totalCount = 1;
    Money totalAmount;
    RedPacketType type = RedPacketType::normal;
};

struct TransferRequest {
    QString chatId;
    QString receiverId;
    std::optional<QString> remark;
    Money amount;
};

struct WithdrawRequest {
    qint64 methodId = 0;
    /// The payout form's values as one JSON object text.
    QString formData;
    Money amount;
};

/// The wallet's endpoints. Every call yields an ApiResponse and never throws; money-moving calls carry the
/// caller's request id, by which the server recognises a repeat.
class WalletService : public QObject {
    Q_OBJECT

public:
    explicit WalletService(ApiClient& api) : api_(api) {}

    Task<ApiResponse<WalletInfo>> getWallet();
    Task<ApiResponse<WalletSettings>> getWalletSettings();
    /// The first entries of the ledger, newest first.
    Task<ApiResponse<QList<Transaction>>> getTransactions(qint64 page);
    /// One page of a month ("2024-05") of the ledger.
    Task<ApiResponse<LedgerPage>> getMonth(QString month, qint64 page, qint64 pageSize = 30);

    Task<ApiResponse<QList<RechargeMethod>>> getRechargeMethods();
    Task<ApiResponse<>> getOnlinePayOptions();
    Task<ApiResponse<QList<QJsonObject>>> getRechargeOrders();
    Task<ApiResponse<>> createRechargeOrder(qint64 methodId, Money amount, QString proofImage,
                                            QString remark);
    Task<ApiResponse<>> createOnlinePay(QString channel, Money amount);
    Task<ApiResponse<>> getOnlinePayOrder(QString outTradeNo);

    Task<ApiResponse<QList<WithdrawMethod>>> getWithdrawMethods();
    Task<ApiResponse<>> createWithdrawRequest(WithdrawRequest request, QString payPassword,
                                              QString requestId);

    Task<ApiResponse<>> setPayPassword(QString password, std::optional<QString> oldPassword);
    /// Yields whether the server holds the PIN for the current one.
    Task<ApiResponse<bool>> verifyPayPassword(QString password);

    Task<ApiResponse<RedPacketInfo>> sendRedPacket(RedPacketRequest request, QString payPassword,
                                                   QString requestId);
    Task<ApiResponse<TransferInfo>> transfer(TransferRequest request, QString payPassword, QString requestId);
    Task<ApiResponse<RedPacketInfo>> getRedPacket(QString id);
    Task<ApiResponse<TransferInfo>> getTransfer(QString id);
    /// The data holds "amount", the share that this user received.
    Task<ApiResponse<>> claimRedPacket(QString id);
    Task<ApiResponse<>> acceptTransfer(QString id);
    Task<ApiResponse<>> rejectTransfer(QString id);

    /// Whether the server has taken the debit of this request id; every failure counts as not.
    Task<bool> isDebitConfirmed(QString requestId);

private:
    ApiClient& api_;
};

extern const Provider<WalletService> walletServiceProvider;

/// The server's message of a wallet reply in the interface language, or the operation's own text.
QString walletMessage(const QString& message, const FallbackTexts& fallback);

} // namespace jorvex
