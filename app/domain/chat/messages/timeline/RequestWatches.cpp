/*
 * Hands each caller of watch() a record of its own and writes every later event into all records
 * still held. The list does not keep them alive, so letting go of a record ends its watch.
 */
#include "domain/chat/messages/timeline/RequestWatches.h"

namespace jorvex {

RequestWatches::Watch RequestWatches::watch()
{
    // Expired entries are erased only here; until then note() passes over them.
    std::erase_if(watches_, [](const auto& watch) { return watch.expired(); });
    auto interim = std::make_shared<Interim>();
    watches_.push_back(interim);
    return interim;
}

void RequestWatches::arrived(const QString& id)
{
    note([&](Interim& interim) { interim.arrivedIds.insert(id); });
}

void RequestWatches::discarded(const QString& id)
{
    note([&](Interim& interim) { interim.discardedIds.insert(id); });
}

void RequestWatches::amended(const QString& id, const RowEdit& edit)
{
    note([&](Interim& interim) { interim.amendments[id].append(edit); });
}

void RequestWatches::cleared()
{
    note([](Interim& interim) { interim.cleared = true; });
}

void RequestWatches::note(const std::function<void(Interim&)>& change)
{
    for (const auto& watch : watches_) {
        if (const auto interim = watch.lock())
            change(*interim);
    }
}

} // namespace jorvex
