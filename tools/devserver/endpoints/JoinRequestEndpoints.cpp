/*
 * Lists the pending requests to join a chat and settles them, both after asking the chat for the
 * caller as an admin. An approval first changes the membership and then tells the applicant and
 * the chat, so clients that reload on the push find the new state.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

Response list(Request& request)
{
    request.chat().admin(request.userId());
    QJsonArray rows;
    for (const auto& pending : request.chat().joinRequests) {
        // A request whose user is not found is left out, so this list can be shorter than the
        // number of pending requests.
        if (const auto* user = request.backend.accounts().findUser(pending.userId))
            rows.append(
                merged(user->summary(), {{"id", pending.id}, {"created_at", wireTime(pending.createdAt)}}));
    }
    return QJsonObject{{"list", rows}};
}

Response review(Request& request)
{
    auto& backend = request.backend;
    auto& chat = request.chat();
    chat.admin(request.userId());
    const auto* pending = findBy(chat.joinRequests, &JoinRequest::id, request.param("id"));
    require(pending, {404, "申请不存在或已处理"});
    const bool approved = request.flag("approve");
    // Copied because pending points into joinRequests, and the removal below would leave it
    // dangling.
    const auto userId = pending->userId;

    // Removes by user and not by request id, so further requests of the same user are settled too.
    chat.joinRequests.removeIf([&](const JoinRequest& other) { return other.userId == userId; });
    if (approved)
        chat.addMember(userId);
    backend.push(userId, approved ? "join_approved" : "join_rejected",
                 {{"chat_id", chat.uuid}, {"name", chat.name}});
    backend.pushToChat(chat, "chat_update", {}, userId);
    if (approved && chat.kind == ChatKind::group)
        postSystemMessage(backend, chat, request.userId(),
                          nameInChat(backend, chat, request.userId()) + " 邀请 " +
                              nameInChat(backend, chat, userId) + " 加入了群组");
    return {};
}

} // namespace

void addJoinRequestEndpoints(Routes& routes)
{
    routes.get("/chat/:chat/join-requests", list);
    routes.post("/chat/:chat/join-requests/:id/review", review);
}

} // namespace jorvex::devserver
