/*
 * Changes passwords and phone numbers against SMS codes. Each code is sent under a purpose, and
 * the step that uses it must name the same purpose and phone: "password" for both reset and
 * change, "bind" for a new phone and "unbind" for the old one. Reset finds the user by phone
 * without a session, while the other routes act on the caller.
 */
#include "tools/devserver/Credentials.h"

namespace jorvex::devserver {
namespace {

User& userByPhone(Request& request)
{
    auto* user = request.backend.accounts().findByPhone(request.requiredText("phone"));
    require(user, {404, "用户不存在"});
    return *user;
}

/// An endpoint that sends a code to the caller's own phone.
Routes::Handler sendOwnCode(const QString& purpose)
{
    // The purpose is captured by copy because the handler runs long after the route was added.
    return [purpose](Request& request) {
        sendSmsCode(request.backend, purpose, request.user().phone);
        return Response();
    };
}

/// Whoever knew the old password is signed out, except the session that changes it.
void replacePassword(Request& request, User& user, Session* kept)
{
    // The password is read before the code is redeemed, so a refusal here leaves the code
    // untouched.
    const auto password = newPassword(request, "new_password");
    redeemSmsCode(request.backend, "password", user.phone, request.text("code"));
    user.setPassword(password);
    auto sessions = request.backend.accounts().sessionsOf(user.uuid);
    // A reset passes null, which matches no session in the list, so all of the user's sessions are
    // signed out.
    sessions.removeAll(kept);
    request.backend.forceLogout(sessions);
}

Response sendResetCode(Request& request)
{
    sendSmsCode(request.backend, "password", userByPhone(request).phone);
    return {};
}

Response resetPassword(Request& request)
{
    auto& user = userByPhone(request);
    replacePassword(request, user, nullptr);
    return QJsonObject{{"username", user.username}};
}

Response changePassword(Request& request)
{
    replacePassword(request, request.user(), &request.session());
    return {};
}

Response sendBindCode(Request& request)
{
    sendSmsCode(request.backend, "bind", unusedPhone(request));
    return {};
}

Response sendPhoneChangeCode(Request& request)
{
    // Any target but "old" means the new phone, which must then be in the request.
    return request.text("target") == "old" ? sendOwnCode("unbind")(request) : sendBindCode(request);
}

/// Replacing a phone takes a code from the old one as well.
Response bindPhone(Request& request)
{
    auto& user = request.user();
    const auto phone = unusedPhone(request);
    // The new phone's code is checked without being redeemed, so a mistake in it does not cost the
    // user the old phone's code. Both are redeemed only when this check has passed, the old one
    // first.
    checkSmsCode(request.backend, "bind", phone, request.text("code"));
    if (!user.phone.isEmpty())
        redeemSmsCode(request.backend, "unbind", user.phone, request.text("old_code"));
    redeemSmsCode(request.backend, "bind", phone, request.text("code"));
    user.phone = phone;
    request.backend.push(user.uuid, "profile_updated", {}, request.session().id);
    return {};
}

} // namespace

void addSecurityEndpoints(Routes& routes)
{
    routes.post("/auth/password/send-reset-code", sendResetCode, Access::anyone);
    routes.post("/auth/password/reset-by-code", resetPassword, Access::anyone);
    routes.post("/user/password/send-change-code", sendOwnCode("password"));
    routes.post("/user/password/change-by-code", changePassword);
    routes.post("/user/phone/send-bind-code", sendBindCode);
    routes.post("/user/phone/bind", bindPhone);
    routes.post("/user/phone/change/send-code", sendPhoneChangeCode);
    routes.post("/user/phone/change", bindPhone);
    routes.post("/user/account/send-delete-code", sendOwnCode("delete"));
}

} // namespace jorvex::devserver
