#pragma once

#include "tools/devserver/Routes.h"

// Money is held in cents throughout; the wire carries yuan as decimal numbers.
namespace jorvex::devserver {

struct WalletAccount {
    qint64 id = 0;
    qint64 balance = 0;
    QString pinSalt;
    QString pinHash;
    bool locked = false;
    STORED_FIELDS(id, balance, pinSalt, pinHash, locked)

    bool hasPin() const { return !pinHash.isEmpty(); }
};

struct LedgerEntry {
    qint64 id = 0;
    QString userId;
    QString type;
    qint64 amount = 0;
    qint64 balanceAfter = 0;
    QString remark;
    QString relatedId;
    QString relatedUserId;
    QDateTime createdAt;
    STORED_FIELDS(id, userId, type, amount, balanceAfter, remark, relatedId, relatedUserId, createdAt)
};

/// A debit as the server took it, under the client's request id: a repeat is answered with the first
/// answer, and never moves money again.
struct TakenDebit {
    QString digest;
    QJsonObject answer;
    QDateTime takenAt;
    STORED_FIELDS(digest, answer, takenAt)
};

struct Claim {
    QString userId;
    qint64 amount = 0;
    QDateTime at;
    STORED_FIELDS(userId, amount, at)
};

struct RedPacket {
    QString id;
    QString senderId;
    QString chatId;
    QString type;
    QString message;
    qint64 total = 0;
    qint64 count = 1;
    /// The shares still to take, split when the packet was made.
    QList<qint64> shares;
    QList<Claim> claims;
    QString status = "active";
    QDateTime createdAt;
    QDateTime expiresAt;
    STORED_FIELDS(id, senderId, chatId, type, message, total, count, shares, claims, status, createdAt,
                  expiresAt)

    /// What nobody has claimed: still to share while the packet is active, given back once it expired.
    qint64 remaining() const;
};

struct Transfer {
    QString id;
    QString senderId;
    QString receiverId;
    QString chatId;
    qint64 amount = 0;
    QString remark;
    QString status = "pending";
    QDateTime createdAt;
    QDateTime expiresAt;
    STORED_FIELDS(id, senderId, receiverId, chatId, amount, remark, status, createdAt, expiresAt)
};

/// A top-up paid outside the application, waiting for someone to approve it.
struct RechargeOrder {
    qint64 id = 0;
    QString userId;
    qint64 methodId = 0;
    qint64 amount = 0;
    QString proofImage;
    QString remark;
    QString status = "pending";
    /// Names the order in the approval page's address.
    QString reviewKey;
    QDateTime createdAt;
    STORED_FIELDS(id, userId, methodId, amount, proofImage, remark, status, reviewKey, createdAt)
};

/// A top-up through the stand-in cashier.
struct OnlineOrder {
    QString outTradeNo;
    QString userId;
    QString channel;
    qint64 amount = 0;
    QString status = "pending";
    QDateTime createdAt;
    QDateTime paidAt;
    STORED_FIELDS(outTradeNo, userId, channel, amount, status, createdAt, paidAt)
};

struct Withdrawal {
    qint64 id = 0;
    QString userId;
    qint64 methodId = 0;
    qint64 amount = 0;
    QJsonObject form;
    QString status = "pending";
    QDateTime createdAt;
    STORED_FIELDS(id, userId, methodId, amount, form, status, createdAt)
};

struct WalletSwitches {
    bool writesEnabled = true;
    bool pinSetupEnabled = true;
    QString walletNotice;
    QString rechargeNotice;
    STORED_FIELDS(writesEnabled, pinSetupEnabled, walletNotice, rechargeNotice)
};

struct Wallets {
    static constexpr auto section = "wallets";
    QMap<QString, WalletAccount> byUser;
    QList<LedgerEntry> ledger;
    /// By user id, then request id.
    QMap<QString, QMap<QString, TakenDebit>> debits;
    QMap<QString, RedPacket> redPackets;
    QMap<QString, Transfer> transfers;
    QList<RechargeOrder> rechargeOrders;
    QMap<QString, OnlineOrder> onlineOrders;
    QList<Withdrawal> withdrawals;
    WalletSwitches switches;
    qint64 lastId = 0;
    /// The picture of the demo receiving code, drawn when a client first asks for the top-up methods.
    QString receivingCode;
    STORED_FIELDS(byUser, ledger, debits, redPackets, transfers, rechargeOrders, onlineOrders, withdrawals,
                  switches, lastId)

    /// The user's wallet, opened empty on first use.
    WalletAccount& of(const QString& userId);
    /// Moves money into or out of a wallet and writes the ledger entry. Its remark is what a person wrote (a
    /// transfer's note, a packet's greeting) or names a method; the client words the entry's kind itself, so
    /// the server writes no text of its own there.
    void book(const QString& userId, const QString& type, qint64 amount, const QString& remark,
              const QString& relatedId = {}, const QString& relatedUserId = {});
    QList<LedgerEntry> entriesOf(const QString& userId) const;
};

/// How long a red packet or a transfer waits to be taken before it goes back to its sender.
inline constexpr qint64 walletItemLifetimeSeconds = 24 * 3600;

/// Every wallet, with what has expired by now already given back.
Wallets& wallets(Request& request);
/// Cents as the wire carries them, in yuan.
QJsonValue yuan(qint64 cents);
/// A positive amount of whole cents; anything else is refused before money moves.
qint64 amountOf(const QJsonValue& value);

/// The caller's wallet, once the request's "pay_password" opens it and wallet writes are allowed.
WalletAccount& payer(Request& request);
/// Runs a debit once per "request_id": a repeat with the same body gets the first answer again and moves
/// no money; one with another body is refused.
Response onceByRequestId(Request& request, const std::function<QJsonObject()>& take);

/// Returns what has expired by now to its senders.
void settleExpired(Backend& backend);
/// A demo user's starting money, in cents.
void fundWallet(Backend& backend, const QString& userId, qint64 cents);

} // namespace jorvex::devserver
