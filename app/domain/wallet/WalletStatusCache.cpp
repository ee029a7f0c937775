#include "domain/wallet/WalletStatusCache.h"

#include "core/services/session/AuthService.h"

namespace jorvex {
namespace {

const QString redPacketPrefix = QStringLiteral("rp_status_");
const QString transferPrefix = QStringLiteral("tf_status_");

template <class Record>
std::optional<Record> entryOf(const QHash<QString, Record>& memory, const QString& id)
{
    const auto found = memory.constFind(id);
    return found == memory.cend() ? std::nullopt : std::optional<Record>(*found);
}

} // namespace

const Provider<WalletStatusCache> walletStatusCacheProvider{
    Lifetime::account, [] {
        return std::make_unique<WalletStatusCache>(preferencesProvider(), authServiceProvider().userId());
    }};

const Provider<WalletBubbleRefreshNotifier> walletBubbleRefreshNotifierProvider{
    Lifetime::account, [] { return std::make_unique<WalletBubbleRefreshNotifier>(); }};

WalletStatusCache::WalletStatusCache(Preferences& store, const QString& userId)
    : store_(store), section_(QStringLiteral("wallet_status/") + QString::fromLatin1(userId.toUtf8().toHex()))
{
}

QString WalletStatusCache::redPacketKey(const QString& id) const
{
    return section_ + '/' + redPacketPrefix + id;
}

QString WalletStatusCache::transferKey(const QString& id) const
{
    return section_ + '/' + transferPrefix + id;
}

template <class Record>
void WalletStatusCache::keep(QHash<QString, Record>& memory, const QString& key, const Record& record)
{
    memory.insert(record.id, record);
    store_.setString(key, record.toJson());
}

template <class Record>
std::optional<Record> WalletStatusCache::load(QHash<QString, Record>& memory, const QString& key,
                                              const QString& id)
{
    if (auto hit = entryOf(memory, id))
        return hit;
    const auto stored = store_.string(key);
    auto record = stored ? recordOfJson<Record>(*stored) : std::nullopt;
    if (record)
        memory.insert(id, *record);
    return record;
}

void WalletStatusCache::cacheRedPacket(const RedPacketInfo& record)
{
    keep(redPackets_, redPacketKey(record.id), record);
}

void WalletStatusCache::cacheTransfer(const TransferInfo& record)
{
    keep(transfers_, transferKey(record.id), record);
}

std::optional<RedPacketInfo> WalletStatusCache::getCachedRedPacket(const QString& id) const
{
    return entryOf(redPackets_, id);
}

std::optional<TransferInfo> WalletStatusCache::getCachedTransfer(const QString& id) const
{
    return entryOf(transfers_, id);
}

Task<std::optional<RedPacketInfo>> WalletStatusCache::getCachedRedPacketAsync(QString id)
{
    co_return load(redPackets_, redPacketKey(id), id);
}

Task<std::optional<TransferInfo>> WalletStatusCache::getCachedTransferAsync(QString id)
{
    co_return load(transfers_, transferKey(id), id);
}

} // namespace jorvex
