/*
 * Turns a red packet or transfer message into what a chat card shows, and keeps that current.
 * setMessage reads the record out of the message; once the card has started, loadCachedThenFetch
 * lays the cached record over it and, if that is still open, waits a little and asks the wallet
 * service. Whatever is learnt passes through adopt into latestPacket_ or latestTransfer_, which
 * the getters prefer to the message's own record. Fetched records also go into the shared status
 * cache.
 */
#include "features/chat/wallet/WalletCards.h"

#include "core/async/Await.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/Router.h"
#include "domain/wallet/WalletService.h"
#include "domain/wallet/WalletStatusCache.h"

namespace jorvex {
namespace {

constexpr qint64 staggerBase = 200;
constexpr quint32 staggerSpread = 800;

} // namespace

RedPacketInfo redPacketOfMessage(const MessageItem& message)
{
    if (auto record = recordOfJson<RedPacketInfo>(message.content, "RedPacket"))
        return *record;
    RedPacketInfo fallback;
    fallback.id = message.id;
    fallback.senderId = message.senderId;
    fallback.remainingCount = 0;
    fallback.message = defaultRedPacketGreeting();
    fallback.createdAt = message.createdAt;
    return fallback;
}

TransferInfo transferOfMessage(const MessageItem& message)
{
    if (auto record = recordOfJson<TransferInfo>(message.content, "Transfer"))
        return *record;
    TransferInfo fallback;
    fallback.id = message.id;
    fallback.senderId = message.senderId;
    fallback.createdAt = message.createdAt;
    return fallback;
}

Duration walletCardStagger(const QString& id)
{
    // FNV-1a over the id's UTF-16 units: stable across runs, unlike a seeded hash.
    quint32 hash = 2166136261u;
    for (const auto unit : id) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    // The unsigned product wraps modulo 2^32, which the hash relies on. For an empty id the loop
    // does nothing, and 2166136261 % 800 = 261 gives a wait of 461 ms.
    return std::chrono::milliseconds(staggerBase + hash % staggerSpread);
}

LiveWalletCard::LiveWalletCard(QObject* parent) : QObject(parent)
{
    connect(&walletBubbleRefreshNotifierProvider(), &WalletBubbleRefreshNotifier::refreshRequested, this,
            &LiveWalletCard::onRefresh);
    // The status texts depend on the interface language, so a switch has to make the view read
    // them again.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &LiveWalletCard::changed);
}

void LiveWalletCard::setMessage(const MessageItem& message)
{
    const auto earlierType = message_.type;
    // Must be read before message_ is replaced: recordId() picks the packet's or the transfer's id
    // by the type of message_.
    const auto earlierId = recordId();
    message_ = message;
    // Only the message's own kind is read from it; the other record stays empty.
    RedPacketInfo packet;
    TransferInfo transfer;
    if (isRedPacket())
        packet = redPacketOfMessage(message);
    else
        transfer = transferOfMessage(message);
    // The record is the message's for good: a later copy of the message (a confirmation, a reaction) keeps
    // the state that this card has learnt.
    const bool sameRecord =
        started_ && message.type == earlierType && (isRedPacket() ? packet.id : transfer.id) == earlierId;
    if (!sameRecord) {
        packet_ = std::move(packet);
        transfer_ = std::move(transfer);
        latestPacket_.reset();
        latestTransfer_.reset();
        // Before start() a new message is only stored. Afterwards a reused card has to load the
        // new record itself, as start() works once.
        if (started_)
            loadCachedThenFetch();
    }
    emit changed();
}

bool LiveWalletCard::isOpen() const
{
    return isRedPacket() ? redPacket().status == RedPacketStatus::active
                         : transfer().status == TransferStatus::pending;
}

QString LiveWalletCard::status() const
{
    return isRedPacket() ? redPacketStatusName(redPacket().status) : transferStatusName(transfer().status);
}

QString LiveWalletCard::look() const
{
    if (isRedPacket()) {
        const auto& packet = redPacket();
        // Expiry is tested first, so a packet that this user claimed and that then expired looks
        // "expired", not "done".
        if (packet.status == RedPacketStatus::expired)
            return "expired";
        return packet.status == RedPacketStatus::finished || packet.isClaimed ? "done" : "open";
    }
    return transfer().status == TransferStatus::expired ? "expired" : "open";
}

QString LiveWalletCard::statusText() const
{
    if (!isRedPacket())
        return transferStatusText(transfer(), message_.isOutgoing);
    const auto& packet = redPacket();
    auto text = redPacketStatusText(packet);
    if (packet.isClaimed && packet.claimedAmount)
        text += ' ' + packet.claimedAmount->yuan();
    return text;
}

QString LiveWalletCard::caption() const
{
    if (isRedPacket())
        return redPacket().message;
    return transfer().remark.value_or(QString()).trimmed();
}

QString LiveWalletCard::amountText() const
{
    return isRedPacket() ? QString() : transfer().amount.yuan();
}

void LiveWalletCard::start()
{
    if (std::exchange(started_, true))
        return;
    loadCachedThenFetch();
}

void LiveWalletCard::adopt(const RedPacketInfo& record)
{
    // packet_ stays untouched, so recordId() keeps giving the id read from the message, against
    // which setMessage compares later copies.
    latestPacket_ = record;
    emit changed();
}

void LiveWalletCard::adopt(const TransferInfo& record)
{
    latestTransfer_ = record;
    emit changed();
}

Task<> LiveWalletCard::loadCachedThenFetch()
{
    auto& cache = walletStatusCacheProvider();
    const auto id = recordId();
    if (isRedPacket()) {
        // A hit in memory is shown without suspending; the asynchronous lookup is the second
        // choice.
        if (auto hit = cache.getCachedRedPacket(id))
            adopt(*hit);
        else if (auto stored = co_await cache.getCachedRedPacketAsync(id))
            adopt(*stored);
    } else {
        if (auto hit = cache.getCachedTransfer(id))
            adopt(*hit);
        else if (auto stored = co_await cache.getCachedTransferAsync(id))
            adopt(*stored);
    }
    // A finished, accepted or otherwise closed record needs no request. This is judged after the
    // cache was applied, since the message's snapshot may still say active or pending.
    if (!isOpen())
        co_return;
    co_await delay(walletCardStagger(id));
    co_await fetchStatus();
}

Task<> LiveWalletCard::fetchStatus()
{
    // Requests do not overlap: a refresh that comes while one is under way is dropped. A failed
    // reply leaves the last known record on show.
    if (std::exchange(fetching_, true))
        co_return;
    auto& service = walletServiceProvider();
    if (isRedPacket()) {
        const auto reply = co_await service.getRedPacket(packet_.id);
        if (reply.isSuccess() && reply.data) {
            adopt(*reply.data);
            walletStatusCacheProvider().cacheRedPacket(*reply.data);
        }
    } else {
        const auto reply = co_await service.getTransfer(transfer_.id);
        if (reply.isSuccess() && reply.data) {
            adopt(*reply.data);
            walletStatusCacheProvider().cacheTransfer(*reply.data);
        }
    }
    fetching_ = false;
}

void LiveWalletCard::onRefresh()
{
    // A card that has not started will load by itself, and a closed record is not asked for again
    // here.
    if (started_ && isOpen())
        fetchStatus();
}

Task<> LiveWalletCard::openDetail()
{
    const auto page =
        isRedPacket()
            ? sheetPage("Jorvex.ChatWallet/RedPacketDetailSheet", {{"record", redPacket().toJson()},
                                                                   {"outgoing", message_.isOutgoing},
                                                                   {"senderAvatar", message_.senderAvatar},
                                                                   {"isGroup", isGroup_}})
            : sheetPage("Jorvex.ChatWallet/TransferDetailSheet",
                        {{"record", transfer().toJson()}, {"outgoing", message_.isOutgoing}});
    co_await appRouterProvider().show(page);
    // Runs whatever the status is, because the user may have claimed, accepted or returned
    // something in the sheet.
    co_await fetchStatus();
}

} // namespace jorvex
