/*
 * Signs users in and out and renews their tokens. A login from an unknown device of a user with
 * device lock stops halfway: it stores a challenge and returns a ticket, and the verify route
 * finishes the login with that ticket and an SMS code. Both ways end in signIn.
 */
#include "tools/devserver/Credentials.h"

namespace jorvex::devserver {
namespace {

constexpr int newDeviceCode = 1001;

/// Sign-ins from new devices that wait for their SMS code.
struct DeviceChallenges {
    static constexpr auto section = "deviceChallenges";
    // The device is kept from the login, so the one verified is the one that gave the password.
    QMap<QString, std::pair<QString, Device>> userAndDeviceByTicket;
};

Response login(Request& request)
{
    auto& backend = request.backend;
    const auto name = request.requiredText("username");
    const auto device = deviceOf(request);
    auto* user =
        request.flag("by_phone") ? backend.accounts().findByPhone(name) : backend.accounts().findByName(name);
    require(user && user->hasPassword(request.text("password")), {401, "用户名或密码错误"});
    if (!user->deviceLock || user->knownDeviceIds.contains(device.id))
        return signIn(backend, *user, device);

    require(!user->phone.isEmpty(), {400, "已开启设备锁，请先绑定手机号"});
    const auto ticket = newSecret();
    backend.state<DeviceChallenges>().userAndDeviceByTicket[ticket] = {user->uuid, device};
    // The ticket doubles as the purpose of the code, which ties the code to this one login
    // attempt.
    sendSmsCode(backend, ticket, user->phone);
    return Response::envelope(newDeviceCode, "新设备登录需要短信验证",
                              QJsonObject{{"verify_ticket", ticket}});
}

Response verifyDevice(Request& request)
{
    auto& challenges = request.backend.state<DeviceChallenges>().userAndDeviceByTicket;
    const auto ticket = request.text("ticket");
    require(challenges.contains(ticket), {400, "验证已过期，请重新登录"});
    auto& user = request.backend.accounts().user(challenges[ticket].first);
    // Redeeming comes before take, so a wrong code leaves the challenge in place for another try,
    // while success removes the ticket and it cannot be used twice.
    redeemSmsCode(request.backend, ticket, user.phone, request.text("code"));
    return signIn(request.backend, user, challenges.take(ticket).second);
}

Response refresh(Request& request)
{
    // The route is open to anyone, so the session is looked up here from the bearer token.
    auto* session = request.backend.accounts().findSession(request.bearerToken());
    require(session, {401, "登录态已失效，请重新登录"});
    return QJsonObject{{"token", session->issueToken()}};
}

Response logout(Request& request)
{
    request.backend.closeSession(request.session());
    return {};
}

} // namespace

void addSignInEndpoints(Routes& routes)
{
    routes.post("/auth/login", login, Access::anyone);
    routes.post("/auth/device-lock/verify", verifyDevice, Access::anyone);
    routes.post("/auth/refresh", refresh, Access::anyone);
    routes.post("/auth/logout", logout);
}

} // namespace jorvex::devserver
