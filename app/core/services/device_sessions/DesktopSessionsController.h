#pragma once

#include "core/async/RefreshLoop.h"
#include "core/network/ApiClient.h"
#include "core/services/socket/RefreshTriggers.h"
#include "core/state/Family.h"

namespace jorvex {

/// The ids of the computers and browsers, other than this one, that are signed in.
QSet<QString> activeDesktopIds(const QList<QJsonObject>& sessions);

/// Carries the moment at which the user approved a desktop sign-in to whoever lists the sessions.
class DesktopLoginRefresh : public QObject {
    Q_OBJECT

public:
    void noteApproval();
    /// Whether the approved session may still be on its way into the server's list.
    bool isRecent() const;

signals:
    void approved();

private:
    std::optional<Duration> approvedAt_;
};

extern const Provider<DesktopLoginRefresh> desktopLoginRefreshProvider;

/// The account's device sessions, as the server's records.
class DesktopSessionsController : public QObject {
    Q_OBJECT

public:
    explicit DesktopSessionsController(ApiClient& api) : api_(api) {}

    /// Loads the list, and keeps it current from now on.
    void follow(WebSocketService& socket, AppLifecycle& lifecycle, const DesktopLoginRefresh& approvals);

    /// Nothing until the first fetch has ended; empty if that failed.
    const std::optional<QList<QJsonObject>>& sessions() const { return sessions_; }

    Task<> refresh() { return loop_.request(); }
    /// Why the latest fetch brought no list; empty when it did.
    const QString& lastFailure() const { return lastFailure_; }
    /// Fetches again and again for a quarter of a minute, until a new desktop session shows.
    void approved();
    /// Drops the session that was ended or, without one, all but this device's.
    void removed(const std::optional<QString>& endedDeviceId, const QString& currentDeviceId);

signals:
    void changed();

private:
    Task<> fetch();
    void retryAfter(Duration wait);
    void publish(QList<QJsonObject> sessions);

    ApiClient& api_;
    std::optional<QList<QJsonObject>> sessions_;
    QString lastFailure_;
    Generation removals_;
    /// The desktops that were there when the sign-in was approved.
    QSet<QString> baseline_;
    Timer retry_;
    RefreshLoop loop_{[this] { return fetch(); }};
    RefreshTriggers triggers_{[this] { refresh(); }};
};

/// The controller lives, and polls, only while somebody holds it.
Lease<DesktopSessionsController> desktopSessionsProvider();

} // namespace jorvex
