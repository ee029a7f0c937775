/*
 * Keeps one holder per key alive for as long as somebody holds a claim on it. When the last copy
 * of a claim goes, its deleter starts the slot's timer, and a new lease within the grace period
 * stops that timer and gets the same holder back.
 */
#include "core/state/Family.h"

namespace jorvex::detail {

Holders::Holders(Duration grace) : grace_(grace)
{
    // A holder's collaborators may have been made after this registry, so it cannot wait for its own turn.
    connect(&appContainer(), &Container::holdersClosing, this, [this] { std::exchange(slots_, {}); });
}

std::pair<QObject*, std::shared_ptr<void>> Holders::lease(const QString& key, const Factory& make)
{
    if (!slots_.contains(key)) {
        // The holder is made before its slot exists, so a factory that throws leaves no empty slot
        // behind.
        auto holder = make();
        slots_[key].holder = std::move(holder);
    }
    auto& slot = slots_.at(key);
    slot.expiry.stop();
    auto claim = slot.claim.lock();
    if (!claim) {
        // The deleter frees nothing, since the slot owns the holder; it may run after this
        // registry has gone, hence the QPointer.
        claim = std::shared_ptr<void>(slot.holder.get(), [self = QPointer(this), key](void*) {
            if (self)
                self->release(key);
        });
        slot.claim = claim;
    }
    return {slot.holder.get(), claim};
}

QObject* Holders::find(const QString& key) const
{
    const auto slot = slots_.find(key);
    return slot == slots_.end() ? nullptr : slot->second.holder.get();
}

QStringList Holders::keys() const
{
    QStringList keys;
    for (const auto& [key, slot] : slots_)
        keys.append(key);
    return keys;
}

void Holders::release(const QString& key)
{
    // Extracting unlinks the slot before its holder is destroyed, so a destructor that calls back
    // here meets an intact map.
    if (const auto slot = slots_.find(key); slot != slots_.end())
        slot->second.expiry.once(grace_, [this, key] { slots_.extract(key); });
}

} // namespace jorvex::detail
