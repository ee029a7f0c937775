/*
 * Signs in a device by having a user confirm the ticket it shows. create makes a pending ticket
 * with a secret, the device asks for its status, and confirm, or confirmFromConsole for a named
 * user, opens a session for that device and puts its token in the ticket. status then hands the
 * token only to a caller that sends the secret.
 */
#include "tools/devserver/Credentials.h"

namespace jorvex::devserver {
namespace {

constexpr int ticketLifetimeSeconds = 2 * 60;

struct QrTicket {
    /// Known only to the device that shows the code.
    QString secret;
    Device device;
    QDateTime expiresAt;
    QString token;
    /// Known only to whoever reads the server's output.
    QString consoleKey = newSecret();

    QString status() const
    {
        // Tested before the token, so a confirmed ticket expires too. A default ticket has no
        // valid time, which is why an unknown id reads as expired.
        if (!expiresAt.isValid() || expiresAt <= now())
            return "expired";
        return token.isEmpty() ? "pending" : "confirmed";
    }
};

struct QrTickets {
    static constexpr auto section = "qrTickets";
    QMap<QString, QrTicket> byId;
};

QMap<QString, QrTicket>& tickets(Request& request)
{
    return request.backend.state<QrTickets>().byId;
}

Response create(Request& request)
{
    const auto id = newSecret();
    const QrTicket ticket{newSecret(), deviceOf(request), now().addSecs(ticketLifetimeSeconds)};
    tickets(request).insert(id, ticket);
    emit request.backend.qrCodeShown(ticket.device.name, "/confirm-qr/" + ticket.consoleKey + '/');
    return QJsonObject{{"ticket", id},
                       {"secret", ticket.secret},
                       {"qr_text", "zunaro://login/" + id},
                       {"status", ticket.status()}};
}

/// Whoever scanned the code sees which device asks; only that device gets the token.
Response status(Request& request)
{
    const auto ticket = tickets(request).value(request.param("ticket"));
    QJsonObject data{{"status", ticket.status()},
                     {"device_type", ticket.device.type},
                     {"device_name", ticket.device.name}};
    if (ticket.status() == "confirmed" && request.header("X-QR-Secret") == ticket.secret)
        data["token"] = ticket.token;
    return data;
}

Response confirm(Request& request)
{
    const auto id = request.param("ticket");
    // value does not insert, so an unknown id is refused here, before operator[] could create an
    // entry for it. A second confirmation is refused as well, as the ticket is no longer pending.
    require(tickets(request).value(id).status() == "pending", {400, "二维码已过期"});
    auto& ticket = tickets(request)[id];
    // The session is opened for the device that showed the code, not for the one confirming.
    ticket.token = request.backend.openSession(request.user(), ticket.device).tokens.last().value;
    return Response::envelope(0, "登录确认成功");
}

/// For a person without a phone.
Response confirmFromConsole(Request& request)
{
    for (auto& ticket : tickets(request)) {
        if (ticket.consoleKey != request.param("key") || ticket.status() != "pending")
            continue;
        auto& user = request.backend.accounts().named(request.param("username"));
        ticket.token = request.backend.openSession(user, ticket.device).tokens.last().value;
        return Response::raw(200, "Confirmed.\n");
    }
    return Response::raw(404, "This code has expired.\n");
}

Response cancel(Request& request)
{
    const auto id = request.param("ticket");
    // A wrong secret leaves the ticket in place and gets the same empty answer.
    if (tickets(request).value(id).secret == request.requiredText("secret"))
        tickets(request).remove(id);
    return {};
}

} // namespace

void addQrSignInEndpoints(Routes& routes)
{
    // The device has no session yet, so create, status and cancel are open to anyone; confirm is
    // not, because it needs request.user().
    routes.post("/auth/qr-login/create", create, Access::anyone);
    routes.get("/auth/qr-login/status/:ticket", status, Access::anyone);
    routes.post("/auth/qr-login/confirm/:ticket", confirm);
    routes.getAtRoot("/confirm-qr/:key/:username", confirmFromConsole, Access::anyone);
    routes.post("/auth/qr-login/cancel/:ticket", cancel, Access::anyone);
}

} // namespace jorvex::devserver
