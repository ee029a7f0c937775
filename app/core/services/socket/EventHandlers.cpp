/*
 * Registers callbacks by event type and calls them for each frame of that type. The type is also
 * part of the handle, so remove can find the right list from the handle alone. Entries whose
 * context has been destroyed are swept out whenever their type is next added to or dispatched.
 */
#include "core/services/socket/EventHandlers.h"

#include "core/utils/Log.h"

namespace jorvex {

QString EventHandlers::add(const QString& type, const QObject* context, Handler handler)
{
    const auto handle = type + '_' + QString::number(++counter_);
    livingEntries(type).append({handle, context, std::move(handler)});
    return handle;
}

void EventHandlers::remove(const QString& handle)
{
    // Cuts off only the last part, so types may contain underscores themselves: "user_status_7"
    // leads back to "user_status".
    const auto found = entries_.find(handle.section('_', 0, -2));
    if (found != entries_.end())
        found->removeIf([&](const Entry& entry) { return entry.handle == handle; });
}

void EventHandlers::dispatch(const QString& type, const Json& frame)
{
    // This is a copy, as a handler may add or remove entries while the loop runs. The contains
    // check keeps unknown types from leaving empty lists behind.
    const auto snapshot = entries_.contains(type) ? livingEntries(type) : QList<Entry>();
    if (snapshot.isEmpty()) {
        logLine("WS") << "No handlers registered for type:" << type;
        return;
    }

    logLine("WS") << "Dispatching" << type << "to" << snapshot.size() << "handlers";
    for (const auto& entry : snapshot) {
        try {
            // An earlier handler of this same round may have destroyed the context.
            if (entry.context)
                entry.handler(frame);
        } catch (const std::exception& error) {
            logLine("WS") << (type == "reconnected" ? "Reconnected handler error:"
                                                    : "Handler error for " + type + ':')
                          << error.what();
        }
    }
}

QList<EventHandlers::Entry>& EventHandlers::livingEntries(const QString& type)
{
    auto& entries = entries_[type];
    entries.removeIf([](const Entry& entry) { return entry.context.isNull(); });
    return entries;
}

} // namespace jorvex
