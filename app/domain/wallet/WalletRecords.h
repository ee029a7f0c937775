#pragma once

#include "domain/wallet/Money.h"

// The wallet's records as the server sends them. Every fromJson throws JsonError for a value of the wrong
// type, which makes the whole reply or message content unreadable.
namespace jorvex {

/// The signed-in user's account.
struct WalletInfo {
    /// 0 or below: no wallet is known yet, and nothing may be paid from it.
    qint64 id = 0;
    Money balance;
    bool hasPayPassword = false;
    bool isLocked = false;

    static WalletInfo fromJson(const Json& json);
    bool operator==(const WalletInfo&) const = default;
};

/// The server's switches that allow or pause payments and PIN changes, and its notices.
struct WalletSettings {
    bool writesEnabled = false;
    bool pinSetupEnabled = false;
    /// Whether the server stated the payment switch at all.
    bool permissionsKnown = false;
    QString readOnlyTip;
    QString writesPausedTip;
    QString pinPausedTip;
    QString walletNotice;
    QString rechargeNotice;

    static WalletSettings fromJson(const Json& json);
    /// Why wallet actions are paused, in the server's words; nothing when they are not, or it gave none.
    std::optional<QString> pauseTip() const;
    bool allowsPayments() const { return permissionsKnown && writesEnabled; }
};

enum class TransactionType {
    recharge,
    withdraw,
    transferOut,
    transferIn,
    redPacketSend,
    redPacketReceive,
    refund,
    adminRecharge,
    adminDeduct,
    rechargeRejected,
    membershipPurchase,
    unknown,
};

/// The member of a wire text; an unknown one is logged.
TransactionType transactionTypeFromString(const QString& text);
bool isIncome(TransactionType type);
QString transactionTypeLabel(TransactionType type);

/// One ledger entry.
struct Transaction {
    qint64 id = 0;
    TransactionType type = TransactionType::unknown;
    /// As the server gives it, without a sign.
    Money amount;
    std::optional<QString> remark;
    QDateTime createdAt;

    static Transaction fromJson(const Json& json);
    bool isIncome() const { return jorvex::isIncome(type); }
};

enum class RedPacketType { normal, lucky };
enum class RedPacketStatus { active, finished, expired };
enum class TransferStatus { pending, accepted, rejected, expired };

RedPacketType redPacketTypeFromString(const QString& text);
QString redPacketTypeName(RedPacketType type);
QString redPacketStatusName(RedPacketStatus status);
QString transferStatusName(TransferStatus status);

/// The greeting of a red packet that came without one, in the interface language.
QString defaultRedPacketGreeting();

/// One red packet. Its JSON form is also the content of a red-packet chat message.
struct RedPacketInfo {
    QString id;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar;
    QString chatId;
    RedPacketType type = RedPacketType::normal;
    Money totalAmount;
    qint64 totalCount = 1;
    Money remainingAmount;
    qint64 remainingCount = 0;
    QString message;
    RedPacketStatus status = RedPacketStatus::active;
    bool isClaimed = false;
    std::optional<Money> claimedAmount;
    QDateTime expiredAt;
    QDateTime createdAt;

    static RedPacketInfo fromJson(const Json& json);
    /// The chat message's content, with its keys in their fixed order.
    QString toJson() const;
    bool operator==(const RedPacketInfo&) const = default;
};

/// One transfer from person to person. Its JSON form is also the content of a transfer chat message.
struct TransferInfo {
    QString id;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar;
    QString receiverId;
    QString receiverName;
    std::optional<QString> receiverAvatar;
    Money amount;
    std::optional<QString> remark;
    TransferStatus status = TransferStatus::pending;
    QDateTime expiredAt;
    QDateTime createdAt;

    static TransferInfo fromJson(const Json& json);
    QString toJson() const;
    bool operator==(const TransferInfo&) const = default;
};

/// The record that a JSON text holds (a wallet message's content, a stored state, a sheet's argument), or
/// nothing when the text is no JSON object or no such record. With a `component`, the debug log then says
/// why under that name. Made for `RedPacketInfo` and `TransferInfo`.
template <class Record>
std::optional<Record> recordOfJson(const QString& text, const char* component = nullptr);

/// The status line of a red packet's chat card; the same on the sender's cards.
QString redPacketStatusText(const RedPacketInfo& info);
/// The status line of a transfer's chat card, from the sender's side when `isMe`.
QString transferStatusText(const TransferInfo& info, bool isMe);

} // namespace jorvex
