#pragma once

#include "core/async/RefreshLoop.h"
#include "core/services/socket/RefreshTriggers.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {

/// The requests of an answer's data, which is their array or an object with it as "list"; none for null.
/// Throws JsonError "好友申请格式错误" for anything else, and for an element that is no object.
QList<QJsonObject> parseFriendRequests(const Json& data);

/// The friend requests that the user has received and sent, as the server's records and in its order.
class FriendRequests : public QObject {
    Q_OBJECT

public:
    FriendRequests(ApiClient& api, ContactListNotifier& contacts) : api_(api), contacts_(contacts) {}

    /// Loads the list, and keeps it current from now on.
    void follow(WebSocketService& socket, AppLifecycle& lifecycle);

    /// A fetch that fails leaves them as they were.
    const QList<QJsonObject>& requests() const { return requests_; }
    /// How many received requests wait for the user's decision.
    int pendingCount() const;
    /// Whether a fetch has succeeded since the list was made.
    bool isLoaded() const { return loaded_; }
    /// Whether the latest fetch failed; the list is then the last one that came.
    bool hasFailed() const { return !failure_.isEmpty(); }
    /// Why the latest fetch failed, for the log: "好友申请加载失败：" and the server's code, or the format
    /// error. The user only learns that loading failed.
    const QString& failure() const { return failure_; }
    Task<> refresh() { return loop_.request(); }

signals:
    void changed();

private:
    Task<> fetch();

    ApiClient& api_;
    ContactListNotifier& contacts_;
    QList<QJsonObject> requests_;
    bool loaded_ = false;
    QString failure_;
    RefreshLoop loop_{[this] { return fetch(); }};
    RefreshTriggers triggers_{[this] { refresh(); }};
};

extern const Provider<FriendRequests> friendRequestsProvider;

} // namespace jorvex
