#include "domain/wallet/DebitReceipt.h"

#include <stdexcept>

namespace jorvex {
namespace {

QString prefixOf(qint64 walletId)
{
    return QStringLiteral("wallet.pending.%1.").arg(walletId);
}

} // namespace

DebitReceipt::DebitReceipt(Preferences& store, qint64 walletId, QString requestId)
    : store_(store), walletId_(walletId), requestId_(std::move(requestId))
{
}

QString DebitReceipt::key() const
{
    return prefixOf(walletId_) + requestId_;
}

bool DebitReceipt::begin()
{
    if (walletId_ <= 0 || requestId_.isEmpty())
        throw std::runtime_error("Missing debit identity");
    const auto prefix = prefixOf(walletId_);
    for (const auto& key : store_.keys()) {
        if (key.startsWith(prefix) && key != this->key())
            return false;
    }
    preexisting_ = store_.contains(key());
    store_.setBoolean(key(), true);
    if (!store_.commit()) {
        // Nothing is sent, so nothing may be left to hold back the next debit or to be written once there is
        // room, where the user was told that nothing was submitted.
        if (!preexisting_)
            store_.remove(key());
        throw std::runtime_error("Cannot save receipt");
    }
    return true;
}

void DebitReceipt::finish(qint64 code, bool succeeded)
{
    static constexpr qint64 refusedUnseen[] = {400, 401, 403, 422, 429};
    if (succeeded || (!preexisting_ && std::ranges::find(refusedUnseen, code) != std::end(refusedUnseen)))
        dismiss();
}

void DebitReceipt::dismiss()
{
    store_.remove(key());
    (void)store_.commit();
}

QStringList DebitReceipt::pending(const Preferences& store, qint64 walletId)
{
    const auto prefix = prefixOf(walletId);
    QStringList requestIds;
    for (const auto& key : store.keys()) {
        if (key.startsWith(prefix) && key.size() > prefix.size())
            requestIds.append(key.mid(prefix.size()));
    }
    return requestIds;
}

} // namespace jorvex
