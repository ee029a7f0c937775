/*
 * Takes one batch at a time through preparation and a send to each recipient, with a checkpoint
 * after every result so that a later run can resume. run() picks the batch and sendAll() works
 * through it, while report() and forget() may come in between, whenever a run is suspended.
 */
#include "Broadcasts.h"

#include "core/async/Await.h"
#include "core/services/session/AuthService.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {

Task<> Broadcasts::run(QString path, QStringList recipients)
{
    // A second call during a run returns at once and leaves the error text as it was.
    if (running_)
        co_return;
    running_ = true;
    error_.clear();
    const auto stop = qScopeGuard([this] { running_ = false; });
    // Read before the first wait, since the account can change while the run is suspended.
    const auto account = authServiceProvider().userId();
    try {
        co_await contactListProvider().loadFromServer(true);
        // The batch in hand comes first, then the stored one; the path counts only when neither
        // exists.
        if (!batch_ || batch_->accountUuid() != account)
            batch_ = co_await BroadcastBatch::restore(account);
        if (!batch_)
            batch_ = std::make_shared<BroadcastBatch>(BroadcastAttachment{.path = path}, account);
        co_await sendAll(batch_, recipients);
    } catch (const std::exception& error) {
        error_ = QString::fromUtf8(error.what());
    }
}

Task<> Broadcasts::sendAll(std::shared_ptr<BroadcastBatch> held, QStringList recipients)
{
    auto& batch = *held;
    batch.resume();
    for (const auto& key : recipients) {
        // Results from an earlier run stay; only new recipients start as pending.
        if (!batch.result(key))
            batch.setResult(key, BroadcastResult::pending);
    }
    co_await batch.checkpoint();
    co_await batch.prepare([](double) {});
    co_await batch.checkpoint();
    for (const auto& key : recipients) {
        const auto contact = contactListProvider().find(key);
        // Without a contact nothing is sent, yet "unknown" must not turn into "failed".
        auto result = batch.result(key) == BroadcastResult::unknown ? BroadcastResult::unknown
                                                                    : BroadcastResult::failed;
        if (contact) {
            try {
                result = co_await batch.send(*contact);
            } catch (const std::exception&) {
                // If the send throws after the batch noted a result, say unknown, that result
                // stands; one still pending becomes failed.
                const auto held = batch.result(key);
                result = held && *held != BroadcastResult::pending ? *held : BroadcastResult::failed;
            }
        }
        batch.setResult(key, result);
        co_await batch.checkpoint();
    }
    // Looks at the batch's own keys, not just this call's recipients: with two sent and one
    // unknown, the batch stays stored.
    if (std::ranges::all_of(batch.keys(),
                            [&](const QString& key) { return batch.result(key) == BroadcastResult::sent; }))
        co_await batch.discard();
}

Task<QJsonObject> Broadcasts::report()
{
    QJsonObject results;
    if (batch_) {
        for (const auto& key : batch_->keys())
            results.insert(key, broadcastResultName(*batch_->result(key)));
    }
    QJsonArray stored;
    // Restored anew, so this lists what is stored rather than what is in memory.
    if (const auto kept = co_await BroadcastBatch::restore(authServiceProvider().userId())) {
        for (const auto& key : kept->keys())
            stored.append(key);
    }
    co_return QJsonObject{{"results", results},
                          {"stored", stored},
                          {"broadcasting", running_},
                          {"error", error_},
                          {"account", batch_ ? batch_->accountUuid() : QString()}};
}

void Broadcasts::forget()
{
    // A run under way holds its own reference, so the reset alone would not stop it.
    if (batch_)
        batch_->stop();
    batch_.reset();
}

} // namespace jorvex
