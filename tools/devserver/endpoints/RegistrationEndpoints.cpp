/*
 * Lets a caller test a username, get an SMS code and open an account. The code is sent under the
 * purpose "register", and registration must redeem it under that same purpose and for the same
 * phone. Registration runs its checks before it adds the user, so a request they refuse leaves no
 * account behind. It ends in signIn, which makes a new user's first session.
 */
#include "tools/devserver/Credentials.h"

namespace jorvex::devserver {
namespace {

Response checkUsername(Request& request)
{
    // Only the signed-in route has a caller whose own user can be passed along; on the /auth route
    // there is none.
    const auto problem = usernameProblem(request.backend, request.text("username"),
                                         request.matches("/user/*") ? &request.user() : nullptr);
    return QJsonObject{{"available", problem.isEmpty()},
                       {"message", problem.isEmpty() ? "用户名可用" : problem}};
}

Response sendCode(Request& request)
{
    sendSmsCode(request.backend, "register", unusedPhone(request));
    return {};
}

/// Any user's short id serves as an invite code.
void checkInviteCode(Request& request)
{
    const auto code = request.text("invite_code");
    if (code.isEmpty())
        require(!request.backend.settings().value("require_invite_code").toBool(),
                {400, "当前注册必须填写邀请码"});
    else
        require(findBy(request.backend.accounts().users, &User::shortId, code), {400, "邀请码无效"});
}

Response registerUser(Request& request)
{
    auto& backend = request.backend;
    // A missing setting counts as open registration.
    require(backend.settings().value("allow_register").toBool(true), {403, "系统暂不开放注册，请联系管理员"});
    auto username = request.text("username");
    // Whoever registers by phone is given a login name.
    if (username.isEmpty() && !request.text("phone").isEmpty())
        username = QString("user_%1").arg(newId().left(8));
    require(!backend.accounts().findByName(username), {400, "用户名已存在"});
    const auto problem = usernameProblem(backend, username);
    require(problem.isEmpty(), {400, problem});
    const auto password = newPassword(request, "password");
    const auto nickname = request.text("nickname").trimmed();
    require(!nickname.isEmpty(), {400, "昵称不能为空"});
    const auto device = deviceOf(request);
    checkInviteCode(request);

    QString phone;
    // A phone is taken when one is given, or demanded when the mode is "phone"; otherwise it stays
    // empty. Redeeming comes after the other checks, so a missing nickname or a wrong invite code
    // is refused before the SMS code is touched.
    if (!request.text("phone").isEmpty() || backend.settings().value("registration_mode") == "phone") {
        phone = unusedPhone(request);
        redeemSmsCode(backend, "register", phone, request.text("phone_code"));
    }
    auto& user = backend.accounts().addUser(username, nickname, password);
    user.phone = phone;
    return signIn(backend, user, device);
}

} // namespace

void addRegistrationEndpoints(Routes& routes)
{
    routes.post("/auth/check-username", checkUsername, Access::anyone);
    routes.post("/user/check-username", checkUsername);
    routes.post("/auth/register/send-code", sendCode, Access::anyone);
    routes.post("/auth/register", registerUser, Access::anyone);
}

} // namespace jorvex::devserver
