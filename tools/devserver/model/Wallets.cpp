/*
 * Keeps wallet balances and their ledger in step and gives expired money back. Balance changes
 * here go through book, which opens the wallet if needed, while settleExpired finds overdue red
 * packets and transfers and books their refunds.
 */
#include "tools/devserver/model/Wallets.h"

#include "tools/devserver/Messaging.h"

namespace jorvex::devserver {

qint64 RedPacket::remaining() const
{
    qint64 claimed = 0;
    for (const auto& claim : claims)
        claimed += claim.amount;
    // With a total of 1000 and claims of 300 and 250, 450 remains.
    return total - claimed;
}

WalletAccount& Wallets::of(const QString& userId)
{
    auto& wallet = byUser[userId];
    // An id of 0 marks a wallet that the map has just created. Wallets and ledger entries draw on
    // the same counter, so they never share an id.
    if (wallet.id == 0)
        wallet.id = ++lastId;
    return wallet;
}

void Wallets::book(const QString& userId, const QString& type, qint64 amount, const QString& remark,
                   const QString& relatedId, const QString& relatedUserId)
{
    auto& wallet = of(userId);
    // A negative amount is a debit. The balance changes first because the entry records the
    // balance after it.
    wallet.balance += amount;
    ledger.append({++lastId, userId, type, amount, wallet.balance, remark, relatedId, relatedUserId, now()});
}

QList<LedgerEntry> Wallets::entriesOf(const QString& userId) const
{
    QList<LedgerEntry> entries;
    for (const auto& entry : ledger) {
        if (entry.userId == userId)
            entries.prepend(entry);
    }
    return entries;
}

void settleExpired(Backend& backend)
{
    auto& wallets = backend.state<Wallets>();
    const auto moment = now();
    for (auto& packet : wallets.redPackets) {
        // An item whose expiry equals this moment counts as expired. The status change below keeps
        // a later pass from refunding it again.
        if (packet.status != "active" || packet.expiresAt > moment)
            continue;
        packet.status = "expired";
        // Only the unclaimed part goes back, and a fully claimed packet gets no empty ledger
        // entry.
        if (const auto left = packet.remaining(); left > 0)
            wallets.book(packet.senderId, "refund", left, {}, packet.id);
        packet.shares.clear();
        backend.push(packet.senderId, "wallet_balance_changed");
        if (auto* chat = backend.chats().find(packet.chatId))
            postSystemMessage(backend, *chat, packet.senderId, "红包已过期");
    }
    for (auto& transfer : wallets.transfers) {
        if (transfer.status != "pending" || transfer.expiresAt > moment)
            continue;
        transfer.status = "expired";
        // A pending transfer is refunded whole, even if its chat is no longer found.
        wallets.book(transfer.senderId, "refund", transfer.amount, {}, transfer.id);
        backend.push(transfer.senderId, "wallet_balance_changed");
        if (auto* chat = backend.chats().find(transfer.chatId))
            postSystemMessage(backend, *chat, transfer.senderId, "转账已过期");
    }
}

void fundWallet(Backend& backend, const QString& userId, qint64 cents)
{
    backend.state<Wallets>().book(userId, "admin_recharge", cents, {});
}

} // namespace jorvex::devserver
