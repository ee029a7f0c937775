/*
 * Keeps a table of users' presence under their trimmed ids and signals the ids whose entries
 * changed. Tracking a user may seed an entry from what the caller knows, and then asks the server.
 * Pushed status frames and the answers to queries both pass through setRealtimePresence, which
 * overwrites an entry only when it differs. Every tracked id is remembered, so that a reconnected
 * frame can ask about all of them again.
 */
#include "core/services/presence/UserPresenceNotifier.h"

#include "core/async/Clock.h"

namespace jorvex {

const Provider<UserPresenceNotifier> userPresenceProvider{
    Lifetime::account, [] { return std::make_unique<UserPresenceNotifier>(webSocketServiceProvider()); }};

UserPresenceNotifier::UserPresenceNotifier(WebSocketService& socket) : socket_(socket)
{
    socket.registerHandler("user_status", this, [this](const Json& frame) { onUserStatus(frame); });
    socket.registerHandler("online_status", this, [this](const Json& frame) { onOnlineStatus(frame); });
    socket.registerHandler("reconnected", this, [this](const Json&) { refreshTracked(); });
}

std::optional<UserPresence> UserPresenceNotifier::find(const QString& userId) const
{
    const auto entry = table_.constFind(userId.trimmed());
    return entry == table_.cend() ? std::nullopt : std::optional(*entry);
}

void UserPresenceNotifier::track(const QString& userId, std::optional<bool> initialOnline,
                                 const QDateTime& lastSeen)
{
    QHash<QString, UserPresence> initial;
    // A last-seen time given for an online user is dropped, since an entry has none while online.
    // The key is trimmed because trackMany looks seeds up by trimmed id.
    if (initialOnline)
        initial.insert(userId.trimmed(), {*initialOnline, *initialOnline ? QDateTime() : lastSeen});
    trackMany({userId}, initial);
}

void UserPresenceNotifier::trackMany(const QStringList& userIds, const QHash<QString, UserPresence>& initial)
{
    QStringList query;
    QStringList seeded;
    for (const auto& userId : userIds) {
        const auto id = userId.trimmed();
        if (id.isEmpty())
            continue;
        query.append(id);
        trackedIds_.insert(id);
        // A seed only fills a gap. An id listed twice is seeded once, as the second round finds it
        // in the table.
        if (initial.contains(id) && !table_.contains(id)) {
            table_.insert(id, initial.value(id));
            seeded.append(id);
        }
    }
    query.removeDuplicates();
    if (!seeded.isEmpty())
        emit changed(seeded);
    if (!query.isEmpty())
        socket_.queryOnlineStatus(query);
}

void UserPresenceNotifier::refreshTracked()
{
    if (!trackedIds_.isEmpty())
        socket_.queryOnlineStatus(trackedIds_.values());
}

void UserPresenceNotifier::onUserStatus(const Json& frame)
{
    const auto userId = frame["user_id"].text().trimmed();
    // A frame without a usable boolean changes nothing, rather than counting as offline.
    const auto isOnline = frame["is_online"].tryBoolean();
    if (isOnline && setRealtimePresence(userId, *isOnline, Clock::now()))
        emit changed({userId});
}

void UserPresenceNotifier::onOnlineStatus(const Json& frame)
{
    const auto statuses = frame["data"].value().toObject();
    QStringList changedIds;
    for (auto status = statuses.begin(); status != statuses.end(); ++status) {
        const auto userId = status.key().trimmed();
        if (status->isBool() && setRealtimePresence(userId, status->toBool()))
            changedIds.append(userId);
    }
    if (!changedIds.isEmpty())
        emit changed(changedIds);
}

bool UserPresenceNotifier::setRealtimePresence(const QString& userId, bool isOnline,
                                               const QDateTime& lastSeen)
{
    const auto previous = find(userId);
    UserPresence presence{isOnline};
    // An answer to a query brings no time, so an entry last seen at 10:00 that is again reported
    // offline keeps 10:00. A user who was online until then has no time to keep, and the new one
    // stays invalid.
    if (!isOnline)
        presence.lastSeen = lastSeen.isValid() || !previous ? lastSeen : previous->lastSeen;
    // Without a previous entry the comparison is unequal, so a first report is stored even when it
    // says offline.
    if (userId.isEmpty() || presence == previous)
        return false;
    table_.insert(userId, presence);
    return true;
}

} // namespace jorvex
