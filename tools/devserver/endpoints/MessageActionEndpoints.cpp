/*
 * Deletes, revokes, reacts to and pins messages of a chat, each handler changing the chat in place
 * and then pushing an event so that clients can follow. Revoking, reacting and pinning go through
 * standingMessage, which refuses a revoked message; deletion does not, so a revoked message can
 * still be taken out of one's own history. A revoke also drops the message from the pinned list
 * that setPinned keeps and pinnedMessages reads.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

/// A message of the caller's that has not been revoked.
Message& standingMessage(const Request& request, const QString& msgId)
{
    auto& message = request.chat().message(msgId, request.member());
    require(!message.isRevoked(), {400, "消息已撤回"});
    return message;
}

/// Takes a message out of the caller's own history.
Response remove(Request& request)
{
    auto& message = request.chat().message(request.requiredText("msg_id"), request.member());
    message.deletedFor.append(request.userId());
    // Goes to the caller alone, since the message stays in place for the other members.
    request.backend.push(request.userId(), "message_deleted",
                         {{"chat_id", request.chat().uuid}, {"msg_id", message.msgId}}, request.session().id);
    return {};
}

Response revoke(Request& request)
{
    auto& chat = request.chat();
    auto& message = standingMessage(request, request.requiredText("msg_id"));
    // Admins skip both tests, so they may revoke anyone's message at any age. With a limit of 2, a
    // message of 10:00:00 can be revoked by its sender up to and including 10:02:00.
    if (!request.member().isAdmin()) {
        const qint64 minutes = request.backend.settings().value("revoke_message_minutes").toInt();
        require(message.senderId == request.userId(), {403, "只能撤回自己的消息"});
        require(message.createdAt.addSecs(60 * minutes) >= now(), {400, "已超过撤回时限"});
    }
    // Only the fields named here survive; the rest, the reactions among them, fall back to their
    // defaults. The new value is complete before it is assigned, so the old message can be read
    // meanwhile.
    message = {.msgId = message.msgId,
               .seq = message.seq,
               .senderId = message.senderId,
               .type = message.type,
               .revokedBy = request.userId(),
               .deletedFor = message.deletedFor,
               .createdAt = message.createdAt};
    chat.pinnedMsgIds.removeAll(message.msgId);
    request.backend.pushToChat(
        chat, "message_revoked",
        {{"msg_id", message.msgId}, {"msg_seq", message.seq}, {"revoker_id", message.revokedBy}});
    return {};
}

Response react(Request& request, bool add)
{
    auto& message = standingMessage(request, request.requiredText("msg_id"));
    const Reaction reaction{request.requiredText("emoji"), request.userId(), now()};
    // The time is left out, so one user holds each emoji at most once per message.
    const auto isSame = [&](const Reaction& other) {
        return other.userId == reaction.userId && other.emoji == reaction.emoji;
    };
    // Adding what is there, or removing what is not, changes nothing and sends no event.
    if (add == std::ranges::any_of(message.reactions, isSame))
        return {};

    if (add)
        message.reactions.append(reaction);
    else
        message.reactions.removeIf(isSame);
    request.backend.pushToChat(request.chat(), "reaction",
                               {{"msg_id", message.msgId},
                                {"user_id", reaction.userId},
                                {"user_name", nameInChat(request.backend, request.chat(), reaction.userId)},
                                {"emoji", reaction.emoji},
                                {"action", add ? "add" : "remove"}});
    return {};
}

Response setPinned(Request& request, const QString& msgId, bool pinned)
{
    auto& chat = request.chat();
    require(chat.mayPin(request.member()), {403, "没有权限"});
    standingMessage(request, msgId);
    // Taken out first so that an id is not listed twice; pinning B in [A, B] gives [B, A].
    chat.pinnedMsgIds.removeAll(msgId);
    if (pinned)
        chat.pinnedMsgIds.prepend(msgId);
    request.backend.pushToChat(chat, pinned ? "message_pinned" : "message_unpinned", {{"message_id", msgId}});
    return {};
}

Response pinnedMessages(Request& request)
{
    const auto& chat = request.chat();
    const auto& viewer = request.member();
    QJsonArray items;
    for (const auto& msgId : chat.pinnedMsgIds) {
        // Pins whose message is gone, or that this viewer may not see, are left out of the answer
        // but stay in the chat's list.
        if (const auto* message = findBy(chat.messages, &Message::msgId, msgId);
            message && viewer.sees(*message))
            items.append(QJsonObject{{"message_id", msgId},
                                     {"message_text", previewText(*message)},
                                     {"can_unpin", chat.mayPin(viewer)}});
    }
    return QJsonObject{{"items", items}};
}

} // namespace

void addMessageActionEndpoints(Routes& routes)
{
    routes.post("/message/delete", remove);
    routes.post("/message/revoke", revoke);
    routes.post("/message/reaction/add", [](Request& request) { return react(request, true); });
    routes.post("/message/reaction/remove", [](Request& request) { return react(request, false); });
    routes.get("/chat/:chat/pin-message", pinnedMessages);
    routes.post("/chat/:chat/pin-message", [](Request& request) {
        return setPinned(request, request.requiredText("message_id"), true);
    });
    routes.remove("/chat/:chat/pin-message",
                  [](Request& request) { return setPinned(request, request.query("message_id"), false); });
}

} // namespace jorvex::devserver
