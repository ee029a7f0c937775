#pragma once

#include "core/async/Task.h"
#include "core/state/Container.h"
#include "core/utils/Preferences.h"
#include "domain/wallet/WalletRecords.h"

#include <QHash>

namespace jorvex {

/// The last state of each red packet and transfer that this account has seen, so that a chat card shows it
/// at once instead of the snapshot in its message. Entries live in memory as records, read once, and are
/// mirrored as their JSON text in the preferences under "rp_status_<id>" and "tf_status_<id>", within the
/// account's own section: a record says whether this user has claimed it, so one account's entries never
/// show under another's. Nothing expires; a later state of the same record replaces the earlier one.
class WalletStatusCache : public QObject {
    Q_OBJECT

public:
    WalletStatusCache(Preferences& store, const QString& userId);

    void cacheRedPacket(const RedPacketInfo& record);
    void cacheTransfer(const TransferInfo& record);

    /// Memory only.
    std::optional<RedPacketInfo> getCachedRedPacket(const QString& id) const;
    std::optional<TransferInfo> getCachedTransfer(const QString& id) const;

    /// Memory, then the preferences, whose entry then stays in memory.
    Task<std::optional<RedPacketInfo>> getCachedRedPacketAsync(QString id);
    Task<std::optional<TransferInfo>> getCachedTransferAsync(QString id);

    /// The preferences key of a red packet's or a transfer's entry.
    QString redPacketKey(const QString& id) const;
    QString transferKey(const QString& id) const;

private:
    template <class Record>
    void keep(QHash<QString, Record>& memory, const QString& key, const Record& record);
    template <class Record>
    std::optional<Record> load(QHash<QString, Record>& memory, const QString& key, const QString& id);

    Preferences& store_;
    QString section_;
    QHash<QString, RedPacketInfo> redPackets_;
    QHash<QString, TransferInfo> transfers_;
};

extern const Provider<WalletStatusCache> walletStatusCacheProvider;

/// Asks every wallet card on screen whose record is still open to fetch its state again.
class WalletBubbleRefreshNotifier : public QObject {
    Q_OBJECT

public:
    void notify() { emit refreshRequested(); }

signals:
    void refreshRequested();
};

extern const Provider<WalletBubbleRefreshNotifier> walletBubbleRefreshNotifierProvider;

} // namespace jorvex
