/*
 * Holds the account's list of device sessions and announces when it is replaced. Triggers, polling
 * and refresh() lead to fetch(), which publishes the server's list. An approved sign-in notes the
 * desktops already known and fetches with growing waits until another one shows. A removal edits
 * the list at once and makes a fetch under way discard its answer.
 */
#include "core/services/device_sessions/DesktopSessionsController.h"

namespace jorvex {
namespace {

constexpr Duration firstRetry = 1s;
constexpr Duration lastRetry = 8s;
// Outlasts the retries, which fire 1, 3, 7 and 15 seconds after the approval: the wait doubles
// from 1 to 8 seconds and then ends.
constexpr Duration approvalWindow = 16s;

std::unique_ptr<DesktopSessionsController> makeController(const QString&)
{
    auto controller = std::make_unique<DesktopSessionsController>(apiClientProvider());
    // Without an account nothing is followed or fetched, and the list stays unset until somebody
    // calls refresh().
    if (!appContainer().accountId().isEmpty())
        controller->follow(webSocketServiceProvider(), appLifecycleProvider(), desktopLoginRefreshProvider());
    return controller;
}

const Family<DesktopSessionsController> controllers{0s, makeController};

} // namespace

const Provider<DesktopLoginRefresh> desktopLoginRefreshProvider{Lifetime::account};

Lease<DesktopSessionsController> desktopSessionsProvider()
{
    return controllers({});
}

QSet<QString> activeDesktopIds(const QList<QJsonObject>& sessions)
{
    static const QStringList desktopTypes{"windows", "macos", "linux", "desktop", "web", "pc", "mac"};
    QSet<QString> ids;
    for (const Json session : sessions) {
        if (session["has_active_session"].isTrue() && !session["is_current"].isTrue() &&
            desktopTypes.contains(session["device_type"].text().toLower()))
            ids.insert(session["device_id"].text().trimmed());
    }
    // Sessions without an id all share the empty one, which cannot tell a new desktop from a known
    // one.
    ids.remove({});
    return ids;
}

void DesktopLoginRefresh::noteApproval()
{
    approvedAt_ = Clock::elapsed();
    emit approved();
}

bool DesktopLoginRefresh::isRecent() const
{
    return approvedAt_ && Clock::elapsed() - *approvedAt_ < approvalWindow;
}

void DesktopSessionsController::follow(WebSocketService& socket, AppLifecycle& lifecycle,
                                       const DesktopLoginRefresh& approvals)
{
    connect(&approvals, &DesktopLoginRefresh::approved, this, &DesktopSessionsController::approved);
    // An approval given before this controller was connected sent its signal unheard, so its
    // retries start here.
    if (approvals.isRecent())
        approved();
    else
        refresh();
    triggers_.follow(socket, lifecycle, {"device_sessions_changed"}, loop_.idle());
    triggers_.poll(lifecycle);
}

void DesktopSessionsController::approved()
{
    baseline_ = activeDesktopIds(sessions_.value_or(QList<QJsonObject>()));
    retryAfter(firstRetry);
    refresh();
}

void DesktopSessionsController::removed(const std::optional<QString>& endedDeviceId,
                                        const QString& currentDeviceId)
{
    // Makes the ticket of a fetch under way stale. Its answer may predate the removal and would
    // bring the ended session back.
    removals_.next();
    auto sessions = sessions_.value_or(QList<QJsonObject>());
    sessions.removeIf([&](const Json& session) {
        const auto deviceId = session["device_id"].text();
        return endedDeviceId ? deviceId == *endedDeviceId
                             : !session["is_current"].isTrue() && deviceId != currentDeviceId;
    });
    publish(sessions);
}

Task<> DesktopSessionsController::fetch()
{
    const auto ticket = removals_.current();
    const auto response = co_await api_.get("user/devices", {.fresh = true});
    if (!removals_.isCurrent(ticket))
        co_return;
    const auto devices = response.data["devices"];
    if (!response.isSuccess() || !devices.isArray()) {
        lastFailure_ = response.isSuccess()         ? QStringLiteral("no device list")
                       : response.message.isEmpty() ? "code " + QString::number(response.code)
                                                    : response.message;
        // A failed first fetch publishes an empty list, which ends the loading state. A later
        // failure keeps the list and emits nothing.
        if (!sessions_)
            publish({});
        co_return;
    }
    lastFailure_.clear();

    QList<QJsonObject> sessions;
    for (const auto& device : devices.items()) {
        if (device.isObject())
            sessions.append(device.object());
    }
    // Tests for a subset: with A known, an answer of A or of none keeps the retries going, and one
    // of A and B stops them.
    if (!baseline_.contains(activeDesktopIds(sessions)))
        retry_.stop();
    publish(sessions);
}

void DesktopSessionsController::retryAfter(Duration wait)
{
    retry_.once(wait, [this, wait] {
        // The next wait is armed before the fetch, so that a fetch that finds the new desktop can
        // still stop it.
        if (wait < lastRetry)
            retryAfter(wait * 2);
        refresh();
    });
}

void DesktopSessionsController::publish(QList<QJsonObject> sessions)
{
    sessions_ = std::move(sessions);
    emit changed();
}

} // namespace jorvex
