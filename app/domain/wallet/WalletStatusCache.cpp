#include "domain/wallet/WalletStatusCache.h"

#include "core/services/session/AuthService.h"

namespace jorvex {
namespace {

const QString redPacketPrefix = QStringLiteral("rp_status_");
const QString transferPrefix = QStringLiteral("tf_status_");

/// The record that an entry holds; nothing for no entry, or for one that no longer reads.
template <class Record>
std::optional<Record> recordOf(const QString& text)
{
    const auto json = text.isEmpty() ? std::nullopt : Json::tryParse(text.toUtf8());
    if (!json)
        return std::nullopt;
    try {
        return Record::fromJson(*json);
    } catch (const JsonError&) {
        return std::nullopt;
    }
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

void WalletStatusCache::cacheRedPacket(const RedPacketInfo& record)
{
    const auto text = record.toJson();
    redPackets_.insert(record.id, text);
    store_.setString(redPacketKey(record.id), text);
}

void WalletStatusCache::cacheTransfer(const TransferInfo& record)
{
    const auto text = record.toJson();
    transfers_.insert(record.id, text);
    store_.setString(transferKey(record.id), text);
}

template <class Record>
std::optional<Record> WalletStatusCache::load(QHash<QString, QString>& memory, const QString& key,
                                              const QString& id)
{
    if (auto hit = recordOf<Record>(memory.value(id)))
        return hit;
    const auto stored = store_.string(key);
    auto record = stored ? recordOf<Record>(*stored) : std::nullopt;
    if (record)
        memory.insert(id, *stored);
    return record;
}

std::optional<RedPacketInfo> WalletStatusCache::getCachedRedPacket(const QString& id) const
{
    return recordOf<RedPacketInfo>(redPackets_.value(id));
}

std::optional<TransferInfo> WalletStatusCache::getCachedTransfer(const QString& id) const
{
    return recordOf<TransferInfo>(transfers_.value(id));
}

Task<std::optional<RedPacketInfo>> WalletStatusCache::getCachedRedPacketAsync(QString id)
{
    co_return load<RedPacketInfo>(redPackets_, redPacketKey(id), id);
}

Task<std::optional<TransferInfo>> WalletStatusCache::getCachedTransferAsync(QString id)
{
    co_return load<TransferInfo>(transfers_, transferKey(id), id);
}

} // namespace jorvex
