/*
 * Lists an account's signed-in sessions as devices and ends sessions other than the one that is
 * calling. Both ending handlers start from otherSessions, which leaves out the calling session,
 * and pass what remains to the backend to be logged out.
 */
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

QList<Session*> otherSessions(const Request& request)
{
    auto sessions = request.backend.accounts().sessionsOf(request.userId());
    sessions.removeOne(&request.session());
    return sessions;
}

Response devices(Request& request)
{
    QJsonArray rows;
    for (const auto* session : request.backend.accounts().sessionsOf(request.userId())) {
        // The id is the row's place in this answer, because size() is read before the append: the
        // first row gets 1, the second 2. It may differ on the next call, so clients name a device
        // by device_id.
        rows.append(QJsonObject{{"id", rows.size() + 1},
                                {"device_id", session->device.id},
                                {"device_type", session->device.type},
                                {"device_name", session->device.name},
                                {"ip", "127.0.0.1"},
                                {"is_current", session == &request.session()},
                                {"has_active_session", true},
                                {"last_active", wireTime(session->lastActiveAt)},
                                {"created_at", wireTime(session->createdAt)}});
    }
    return QJsonObject{{"devices", rows}};
}

Response endOne(Request& request)
{
    auto sessions = otherSessions(request);
    sessions.removeIf([&](const Session* session) { return session->device.id != request.param("device"); });
    // The calling session is already out of the list, so naming one's own device ends here as
    // well, unless another session has the same device id.
    require(!sessions.isEmpty(), {404, "设备不存在"});
    request.backend.forceLogout(sessions);
    return {};
}

Response endOthers(Request& request)
{
    request.backend.forceLogout(otherSessions(request));
    return {};
}

} // namespace

void addDeviceEndpoints(Routes& routes)
{
    routes.get("/user/devices", devices);
    routes.remove("/user/devices/:device", endOne);
    routes.post("/user/devices/terminate-others", endOthers);
    // Where the account's security settings end the other sessions; the same as the devices' door.
    routes.post("/user/sessions/terminate-others", endOthers);
}

} // namespace jorvex::devserver
