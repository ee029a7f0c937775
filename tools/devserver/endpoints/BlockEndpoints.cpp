/*
 * Lets a user block and unblock others, list whom they blocked and ask about a single one. Blocks
 * are kept per user as a list of ids in the Blocks state, and each request resolves the other user
 * to an account first, so that the state is given uuids only. A change that took effect is pushed
 * to the user who made it, not to the one it concerns.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Blocks.h"

namespace jorvex::devserver {
namespace {

/// The user that the id names, by uuid or record number; refuses an unknown one.
User& target(Request& request, const QString& id)
{
    require(!id.trimmed().isEmpty());
    return request.backend.accounts().user(id.trimmed());
}

Response list(Request& request)
{
    const auto& blocked = request.backend.state<Blocks>().byUser.value(request.userId());
    QJsonArray rows;
    // The latest first, as a user remembers them.
    for (auto id = blocked.crbegin(); id != blocked.crend(); ++id) {
        const auto* user = request.backend.accounts().findUser(*id);
        // An id without an account is skipped, so "total" counts the rows sent and can be lower
        // than the number of stored ids.
        if (user == nullptr)
            continue;
        rows.append(QJsonObject{{"id", user->id},
                                {"user_id", user->uuid},
                                {"username", user->username},
                                {"nickname", user->nickname},
                                {"avatar", user->avatar}});
    }
    return QJsonObject{{"list", rows}, {"total", rows.size()}};
}

Response block(Request& request)
{
    const auto& user = target(request, request.requiredText("user_id"));
    // Compared after the lookup, so it also catches callers who name themselves by record number.
    require(user.uuid != request.userId(), {400, "不能将自己加入黑名单"});
    // The state reports whether anything changed; blocking someone twice is refused here and
    // pushes nothing.
    require(request.backend.state<Blocks>().block(request.userId(), user.uuid), {400, "该用户已在黑名单中"});
    request.backend.push(request.userId(), "blocked_users_changed",
                         {{"user_id", user.uuid}, {"is_blocked", true}});
    return {};
}

Response unblock(Request& request)
{
    const auto& user = target(request, request.param("user"));
    require(request.backend.state<Blocks>().unblock(request.userId(), user.uuid),
            {400, "该用户不在黑名单中"});
    request.backend.push(request.userId(), "blocked_users_changed",
                         {{"user_id", user.uuid}, {"is_blocked", false}});
    return {};
}

Response check(Request& request)
{
    const auto& user = target(request, request.query("user_id"));
    // Answers for one direction: whether the caller blocks the user, not the reverse.
    return QJsonObject{{"is_blocked", request.backend.state<Blocks>().blocks(request.userId(), user.uuid)}};
}

} // namespace

void addBlockEndpoints(Routes& routes)
{
    routes.get("/user/blocked", list);
    routes.post("/user/blocked", block);
    routes.get("/user/blocked/check", check);
    routes.remove("/user/blocked/:user", unblock);
}

} // namespace jorvex::devserver
