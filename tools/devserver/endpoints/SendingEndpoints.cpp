/*
 * Sends, forwards and edits messages, and lets a group's owner buzz the members. Send and forward
 * build a message and meet in deliver, which checks blocks, rights and encryption before it posts.
 * Edit runs the rights and encryption checks itself on a changed copy. A message id chosen by the
 * client makes a repeated send harmless and lets a client ask later whether its message arrived.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Blocks.h"

namespace jorvex::devserver {
namespace {

const Refusal unencryptedSend{400, "严格加密模式下，消息必须使用端到端加密发送"};
const Refusal unencryptedEdit{400, "严格加密模式下，编辑消息必须使用端到端加密"};

// The range test relies on the numeric order of the message types: a type numbered between text
// and location counts as encryptable.
bool isEncryptable(int type)
{
    return (type >= messageType::text && type <= messageType::location) || type == messageType::contact;
}

// "strict" demands encryption, "compatible" allows it, and with any other value, a missing one
// included, an encrypted message is refused. A type that cannot be encrypted passes only
// unencrypted and outside strict mode. That test comes before the last one, so in strict mode such
// a type is refused for its type, not for lacking encryption.
void checkCryptoMode(Backend& backend, const Message& message, const Refusal& whenUnencrypted)
{
    const auto mode = backend.settings().value("message_crypto_mode").toString();
    const bool strict = mode == "strict";
    const bool encrypted = !message.e2ee.isEmpty();
    require(!encrypted || strict || mode == "compatible", {400, "当前系统已关闭消息加密"});
    require(isEncryptable(message.type) || !(strict || encrypted), {400, "当前消息类型暂不支持发送"});
    require(encrypted || !strict, whenUnencrypted);
}

// Direct chats and admins are exempt. For other members a channel is read-only, and a group
// applies its own switches and the member's mute.
void checkRights(const Chat& chat, const Member& sender, const Message& message)
{
    if (chat.kind == ChatKind::direct || sender.isAdmin())
        return;
    // Voice messages are not counted as media here, so the switch for images, videos and files
    // leaves them alone.
    const bool isMedia = message.type == messageType::image || message.type == messageType::video ||
                         message.type == messageType::file;
    require(chat.kind == ChatKind::group && chat.canSendMessage, {403, "仅管理员可以发送消息"});
    require(!sender.isMutedNow(), {403, "你已被禁言"});
    require(chat.canSendMedia || !isMedia, {403, "该群已禁止成员发送图片、视频和文件"});
    require(chat.canSendLinks || !containsLink(message.text()), {403, "该群已禁止成员发送链接"});
}

/// The request's payload, which comes instead of the readable fields and never beside them.
QJsonObject payloadOf(const Request& request)
{
    // An empty result means that the message is a readable one; checkCryptoMode and edit go by
    // that.
    const auto payload = request.object("e2ee");
    if (payload.isEmpty())
        return {};
    // The mere presence of a readable field is refused, even when its value is empty.
    require(!request.has("content") && !request.has("reply_to") && !request.has("mentions"));
    for (const auto* key : {"ciphertext", "iv", "mac"})
        require(!payload[key].toString().isEmpty());
    require(!payload["envelopes"].toArray().isEmpty());
    return payload;
}

/// Whoever has blocked the sender takes nothing from them in their private chat.
void checkNotBlocked(Backend& backend, const Chat& chat, const QString& senderId)
{
    if (chat.kind != ChatKind::direct)
        return;
    const auto& blocks = backend.state<Blocks>();
    for (const auto& member : chat.members)
        require(!blocks.blocks(member.userId, senderId), {403, "对方已将你加入黑名单，无法发送消息"});
}

// The block and rights checks need the chat as it is now, so they run at each delivery. The lookup
// of the sender's membership here also covers the target chat of a forward, which forward itself
// does not check.
Response deliver(Request& request, Chat& chat, const Message& message)
{
    checkNotBlocked(request.backend, chat, request.userId());
    checkRights(chat, chat.member(request.userId()), message);
    checkCryptoMode(request.backend, message, unencryptedSend);
    return messageJson(request.backend, chat, postMessage(request.backend, chat, message));
}

Response send(Request& request)
{
    // The result is not used: the call turns away a caller who is not in the chat before the
    // message id is looked up.
    request.member();
    auto& chat = request.chat();
    const Message message{
        .msgId = request.text("msg_id"),
        .senderId = request.userId(),
        .type = int(request.integer("type", messageType::text)),
        .content = request.object("content"),
        .replyTo = request.object("reply_to"),
        .mentions = request.texts("mentions"),
        .e2ee = payloadOf(request),
        .mediaRefs = request.texts("media_refs"),
        .burnAfterRead = request.flag("burn_after_read"),
        .burnAfterSeconds = request.integer("burn_after_seconds"),
    };
    // A client that missed the answer sends again, and gets the answer that it missed.
    if (const auto* earlier = findBy(chat.messages, &Message::msgId, message.msgId)) {
        // An id used by somebody else is a conflict. The sender's own earlier message is returned
        // without the checks of deliver, so a sender who was muted in the meantime still learns
        // that it arrived.
        require(earlier->senderId == message.senderId, {409, "消息ID已存在"});
        return messageJson(request.backend, chat, *earlier);
    }
    // Clients cannot post system messages, and a message needs readable content or a payload.
    require(message.type != messageType::system && !(message.content.isEmpty() && message.e2ee.isEmpty()));
    // Only the wallet posts a red packet or a transfer, with the record that it keeps; a card that a client
    // wrote would show an amount that nobody paid.
    require(message.type != messageType::redPacket && message.type != messageType::transfer,
            {400, "当前消息类型暂不支持发送"});
    return deliver(request, chat, message);
}

Response forward(Request& request)
{
    auto& source = request.backend.chats().chat(request.requiredText("source_chat_id"));
    // The caller must be a member of the source chat to read the message from it.
    const auto original =
        source.message(request.requiredText("source_msg_id"), source.member(request.userId()));
    // Only a client could encrypt a payload anew for the devices of another chat.
    require(original.e2ee.isEmpty() && isEncryptable(original.type) && !original.isRevoked() &&
                !original.burnAfterRead,
            {400, "该消息不支持转发"});
    // Only type and content are carried over. The caller becomes the sender, and the reply,
    // mentions and media references of the original stay behind.
    return deliver(request, request.backend.chats().chat(request.requiredText("target_chat_id")),
                   {.senderId = request.userId(), .type = original.type, .content = original.content});
}

Response edit(Request& request)
{
    auto& chat = request.chat();
    auto& stored = chat.message(request.requiredText("msg_id"), request.member());
    require(stored.senderId == request.userId(), {403, "只能编辑自己的消息"});
    require(stored.type == messageType::text && !stored.isRevoked(), {400, "该消息不支持编辑"});

    // The changes go into a copy, so an edit that a later check refuses leaves the stored message
    // as it was.
    auto edited = stored;
    edited.editedAt = now();
    // The payload is replaced in either case: a readable edit of an encrypted message empties it.
    edited.e2ee = payloadOf(request);
    if (edited.e2ee.isEmpty()) {
        // Here "content" is plain text, unlike in send, where it is an object.
        edited.content = {{"text", request.requiredText("content")}};
    } else {
        // The old readable text, reply and mentions must go, or they would remain beside the
        // encrypted payload.
        edited.content = edited.replyTo = {};
        edited.mentions.clear();
    }
    // Rights are checked again for the new text, so a member muted since sending cannot edit, and
    // an edit cannot bring in a forbidden link.
    checkRights(chat, request.member(), edited);
    checkCryptoMode(request.backend, edited, unencryptedEdit);

    stored = edited;
    const auto json = messageJson(request.backend, chat, stored);
    request.backend.pushToChat(chat, "message_edited",
                               {{"msg_id", stored.msgId}, {"seq", stored.seq}, {"message", json}});
    return json;
}

Response buzz(Request& request)
{
    auto& chat = request.chat();
    require(chat.kind == ChatKind::group && request.member().role == Role::owner, {403, "没有权限"});
    // The chat's own messages are the record of past buzzes. One sent 59 seconds ago still blocks
    // the next, one sent 60 seconds ago does not.
    const auto isRecentBuzz = [](const Message& message) {
        return message.groupBuzz && message.createdAt.secsTo(now()) < 60;
    };
    require(std::ranges::none_of(chat.messages, isRecentBuzz), {400, "群震动每分钟只能发送一次"});
    postMessage(request.backend, chat,
                {.senderId = request.userId(), .content = {{"text", "📣"}}, .groupBuzz = true});
    return {};
}

/// Whether the caller's message of this id reached the chat, for a client that never learnt the answer.
Response sendStatus(Request& request)
{
    const auto& chat = request.chat();
    request.member();
    const auto* message = findBy(chat.messages, &Message::msgId, request.requiredText("msg_id"));
    // An id that belongs to another member's message gives false, just like an unknown id.
    return QJsonObject{{"accepted", message && message->senderId == request.userId()}};
}

} // namespace

void addSendingEndpoints(Routes& routes)
{
    routes.post("/message/send", send);
    routes.post("/message/send-status", sendStatus);
    routes.post("/message/forward", forward);
    routes.post("/message/edit", edit);
    routes.post("/message/group-buzz/:chat", buzz);
}

} // namespace jorvex::devserver
