#pragma once

#include "core/services/socket/WebSocketService.h"

namespace jorvex {

struct UserPresence {
    bool isOnline = false;
    /// Invalid while online, and when it is not known.
    QDateTime lastSeen;

    bool operator==(const UserPresence&) const = default;
};

/// Who is online, of the users that the application has asked about. It asks again after every reconnect.
class UserPresenceNotifier : public QObject {
    Q_OBJECT

public:
    explicit UserPresenceNotifier(WebSocketService& socket);

    std::optional<UserPresence> find(const QString& userId) const;

    /// Asks the server about a user. What the caller already knows serves until then, but never replaces an
    /// entry, which is more recent.
    void track(const QString& userId, std::optional<bool> initialOnline = {}, const QDateTime& lastSeen = {});
    void trackMany(const QStringList& userIds, const QHash<QString, UserPresence>& initial = {});
    void refreshTracked();

signals:
    /// The entries of these users are new or different.
    void changed(const QStringList& userIds);

private:
    void onUserStatus(const Json& frame);
    void onOnlineStatus(const Json& frame);
    /// Whether that changed the table.
    bool setRealtimePresence(const QString& userId, bool isOnline, const QDateTime& lastSeen = {});

    WebSocketService& socket_;
    QHash<QString, UserPresence> table_;
    QSet<QString> trackedIds_;
};

extern const Provider<UserPresenceNotifier> userPresenceProvider;

} // namespace jorvex
