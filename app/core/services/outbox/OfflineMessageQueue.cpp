#include "core/services/outbox/OfflineMessageQueue.h"

#include "core/async/Await.h"
#include "core/network/Connectivity.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr auto queueKey = "offline_message_queue";
constexpr auto ownerKey = "offline_message_queue_owner";
constexpr int maxAttempts = 3;
constexpr Duration retryPause = 2s;

QDebug log()
{
    return logLine("OfflineQueue");
}

const char* statusName(bool online)
{
    return online ? "online" : "offline";
}

} // namespace

const Provider<OfflineMessageQueue> offlineMessageQueueProvider{
    Lifetime::process, [] {
        return std::make_unique<OfflineMessageQueue>(appContainer(), preferencesProvider(),
                                                     connectivityProvider());
    }};

OfflineMessageQueue::OfflineMessageQueue(const Container& container, Preferences& preferences,
                                         Connectivity& connectivity)
    : container_(container), preferences_(preferences), connectivity_(connectivity)
{
    // Loaded here rather than in initialize(), or an early enqueue would overwrite what an earlier run left.
    load();
    adoptAccount();
    connect(&container, &Container::accountChanged, this, &OfflineMessageQueue::adoptAccount);
}

void OfflineMessageQueue::initialize()
{
    isOnline_ = connectivity_.online();
    log() << "Initial network status:" << statusName(isOnline_);
    connect(&connectivity_, &Connectivity::changed, this, &OfflineMessageQueue::connectivityChanged);
    if (isOnline_)
        processQueue();
}

void OfflineMessageQueue::setHandlers(Sender sender, FailureHandler onMessageFailed)
{
    sender_ = std::move(sender);
    onMessageFailed_ = std::move(onMessageFailed);
    processQueue();
}

bool OfflineMessageQueue::contains(const QString& messageId) const
{
    return isOwnerSignedIn() && std::ranges::count(queue_, messageId, &OfflineMessage::id) > 0;
}

bool OfflineMessageQueue::holdsChat(const QString& chatId) const
{
    return isOwnerSignedIn() && std::ranges::count(queue_, chatId, &OfflineMessage::chatId) > 0;
}

bool OfflineMessageQueue::isStalled(const QString& messageId) const
{
    return contains(messageId) && stalled_.contains(messageId);
}

bool OfflineMessageQueue::enqueue(const OfflineMessage& message)
{
    if (!isOwnerSignedIn())
        return false;
    // Kept in memory and sent all the same when it cannot be saved.
    queue_.append(message);
    queuedMeanwhile_ = true;
    const bool saved = save();
    log().nospace() << "Enqueued message: " << message.id << " (queue: " << queue_.size() << ')';
    if (isOnline_)
        processQueue(Trigger::newMessage);
    return saved;
}

void OfflineMessageQueue::dequeue(const QString& messageId)
{
    stalled_.remove(messageId);
    if (queue_.removeIf([&](const OfflineMessage& item) { return item.id == messageId; }) > 0)
        save();
}

void OfflineMessageQueue::dequeueChat(const QString& chatId)
{
    const auto ofChat = [&](const OfflineMessage& item) {
        if (item.chatId != chatId)
            return false;
        stalled_.remove(item.id);
        return true;
    };
    if (queue_.removeIf(ofChat) > 0)
        save();
}

void OfflineMessageQueue::clear()
{
    queue_.clear();
    stalled_.clear();
    // Texts that are dropped must not be sent by a later run, whatever the disk.
    save(true);
}

Task<> OfflineMessageQueue::flush()
{
    if (pass_.isRunning())
        co_await processQueue();
    co_await processQueue();
}

void OfflineMessageQueue::load()
{
    owner_ = preferences_.string(ownerKey).value_or(QString());
    const auto stored = preferences_.strings(queueKey);
    if (!stored && preferences_.contains(queueKey)) {
        log() << "Load error: the entry is not a list";
        return;
    }
    for (const auto& item : stored.value_or(QStringList())) {
        try {
            queue_.append(OfflineMessage::fromJson(Json::parse(item.toUtf8())));
        } catch (const JsonError&) {
            // A bad item must not cost its neighbours; the next save drops it.
        }
    }
    log() << "Loaded" << queue_.size() << "messages from storage";
}

bool OfflineMessageQueue::save(bool erasing)
{
    QStringList items;
    for (const auto& message : std::as_const(queue_))
        items.append(QString::fromUtf8(toJsonBytes(message.toJson())));
    preferences_.setStrings(queueKey, items);
    preferences_.setString(ownerKey, queue_.isEmpty() ? QString() : owner_);
    const bool saved = erasing ? preferences_.commitErasure() : preferences_.commit();
    if (!saved)
        log() << "Save error: the preferences could not be written";
    return saved;
}

void OfflineMessageQueue::adoptAccount()
{
    if (container_.accountId().isEmpty() || isOwnerSignedIn())
        return;
    owner_ = container_.accountId();
    if (!queue_.isEmpty())
        clear();
}

bool OfflineMessageQueue::isOwnerSignedIn() const
{
    return !owner_.isEmpty() && owner_ == container_.accountId();
}

void OfflineMessageQueue::connectivityChanged()
{
    const bool wasOnline = std::exchange(isOnline_, connectivity_.online());
    log() << "Network changed:" << statusName(isOnline_);
    if (isOnline_ && !wasOnline)
        processQueue();
}

Task<> OfflineMessageQueue::processQueue(Trigger trigger)
{
    return pass_.run([this, trigger] { return runPass(trigger); });
}

Task<> OfflineMessageQueue::runPass(Trigger trigger)
{
    if (queue_.isEmpty() || !sender_ || !isOwnerSignedIn())
        co_return;
    log() << "Processing" << queue_.size() << "queued messages";
    // A message queued while the pass runs joins it: whoever queued it was handed this pass, and nothing
    // else would send it until the network or the queue changes again. Each message is tried once a walk,
    // and a conversation whose message did not go sends nothing more in that walk.
    QSet<QString> heldChats;
    for (bool again = true; again; trigger = Trigger::newMessage) {
        queuedMeanwhile_ = false;
        heldChats.clear();
        QSet<QString> tried;
        const auto isDue = [&](const OfflineMessage& item) {
            return !tried.contains(item.id) && !heldChats.contains(item.chatId);
        };
        for (;;) {
            const auto next = std::ranges::find_if(queue_, isDue);
            if (next == queue_.end())
                break;
            if (!isOwnerSignedIn())
                co_return;
            if (!isOnline_) {
                log() << "Network lost, stopping";
                co_return;
            }
            const auto message = *next;
            tried.insert(message.id);
            if (!co_await attempt(message, trigger == Trigger::any || message.retryCount == 0))
                co_return;
            if (contains(message.id))
                heldChats.insert(message.chatId);
        }
        // One queued meanwhile behind a message that did not go is owed a walk of its own.
        again = queuedMeanwhile_ && std::ranges::any_of(queue_, [&](const OfflineMessage& item) {
                    return heldChats.contains(item.chatId) && !tried.contains(item.id);
                });
    }
    // Nothing will try again what is left until the network, the connection or the queue changes, or the
    // user sends it again; meanwhile its row must not show it on its way.
    if (!isOwnerSignedIn() || !isOnline_)
        co_return;
    for (const auto& message : QList(queue_)) {
        if (heldChats.contains(message.chatId)) {
            stalled_.insert(message.id);
            emit messageStalled(message);
        }
    }
}

Task<bool> OfflineMessageQueue::attempt(OfflineMessage message, bool counts)
{
    stalled_.remove(message.id);
    std::optional<OfflineSendOutcome> outcome;
    try {
        outcome = co_await sender_(message);
    } catch (const std::exception& error) {
        log() << "Send error:" << error.what();
    } catch (const TaskAbandoned&) {
        co_return false; // the account closed in mid-send
    }

    using enum OfflineMessageSendResult;
    const auto result = outcome ? outcome->result : retry;
    if (result == success) {
        dequeue(message.id);
        log() << "Sent successfully:" << message.id;
        if (isOwnerSignedIn())
            emit messageSent(message, outcome->seq);
    } else if (result == postponed || !contains(message.id)) {
        co_return result != postponed;
    } else if (result == permanentFailure) {
        log() << "Permanent failure, marking failed:" << message.id;
        co_await giveUp(message);
    } else {
        co_await countFailedAttempt(message, !outcome, counts);
    }
    co_return true;
}

Task<> OfflineMessageQueue::countFailedAttempt(OfflineMessage message, bool threw, bool counts)
{
    if (!counts) {
        log() << "Tried again for a newer message:" << message.id;
        if (!threw)
            co_await delay(retryPause);
        co_return;
    }
    const auto attempts = ++std::ranges::find(queue_, message.id, &OfflineMessage::id)->retryCount;
    if (attempts >= maxAttempts) {
        log() << (threw ? "Max retries reached after error, marking failed:"
                        : "Max retries reached, marking failed:")
              << message.id;
        co_await giveUp(message);
        co_return;
    }
    save();
    if (!threw) {
        log().nospace() << "Retry " << attempts << '/' << maxAttempts << ": " << message.id;
        co_await delay(retryPause);
    }
}

Task<> OfflineMessageQueue::giveUp(OfflineMessage message)
{
    // Dequeued first: whoever sees the failed row may send it again, and so queue the same id anew.
    dequeue(message.id);
    emit messageFailed(message);
    if (onMessageFailed_)
        co_await onMessageFailed_(message);
}

} // namespace jorvex
