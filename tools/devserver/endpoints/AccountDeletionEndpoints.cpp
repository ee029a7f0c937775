#include "tools/devserver/Credentials.h"

namespace jorvex::devserver {
namespace {

/// The code sent to the account's phone ends the account: nobody can sign in to it again, its names and its
/// phone number are free for others, and every session of it ends. Chats keep the messages it sent.
Response deleteAccount(Request& request)
{
    auto& user = request.user();
    require(!user.phone.isEmpty(), {400, "请先绑定手机号"});
    redeemSmsCode(request.backend, "delete", user.phone, request.query("code"));

    const auto marker = "deleted_" + QString::number(user.id);
    user.username = marker;
    user.nickname = "已注销用户";
    user.phone.clear();
    user.avatar.clear();
    user.bio.clear();
    user.emojiAvatar.clear();
    user.setPassword(newSecret());
    auto others = request.backend.accounts().sessionsOf(user.uuid);
    others.removeAll(&request.session());
    request.backend.forceLogout(others);
    request.backend.closeSession(request.session());
    return {};
}

} // namespace

void addAccountDeletionEndpoints(Routes& routes)
{
    routes.remove("/user/account", deleteAccount);
}

} // namespace jorvex::devserver
