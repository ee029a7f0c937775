/*
 * Turns stored chats and messages into the JSON that clients receive, and pushes new ones to them.
 * A message looks the same to everyone in the chat, while a chat is described from one viewer's
 * side, with that viewer's role, nickname and name for the other party. Names and delivery status
 * are worked out anew each time and not stored with the message. Posting appends to the chat first
 * and then pushes the stored message to it.
 */
#include "tools/devserver/Messaging.h"

#include "tools/devserver/model/Contacts.h"

#include <QRegularExpression>

namespace jorvex::devserver {
namespace {

constexpr int statusSent = 1, statusRead = 3;

// One reader other than the sender is enough, in a group too. For a message with seq 8, a member
// who has read up to 7 leaves it at sent (1), and one at 8 makes it read (3). The sender's own
// position does not count.
int deliveryStatus(const Chat& chat, const Message& message)
{
    const auto hasRead = [&](const Member& member) {
        return member.userId != message.senderId && member.readSeq >= message.seq;
    };
    return std::ranges::any_of(chat.members, hasRead) ? statusRead : statusSent;
}

QJsonArray reactionsJson(Backend& backend, const Chat& chat, const Message& message)
{
    QJsonArray list;
    for (const auto& reaction : message.reactions)
        list.append(QJsonObject{{"emoji", reaction.emoji},
                                {"user_id", reaction.userId},
                                {"user_name", nameInChat(backend, chat, reaction.userId)},
                                {"created_at", wireTime(reaction.createdAt)}});
    return list;
}

QJsonObject switchesJson(const Chat& chat)
{
    QJsonObject json;
    // The table pairs each JSON key with a pointer to a member of Chat, so a switch added there
    // appears here without further code.
    for (const auto& [key, field] : chatSwitches)
        json[key] = chat.*field;
    return json;
}

} // namespace

QJsonObject messageJson(Backend& backend, const Chat& chat, const Message& message)
{
    // The id joins the chat's id and the message's place in it: message 5 of chat 12 is "12-5".
    QJsonObject json{{"id", QString("%1-%2").arg(chat.id).arg(message.seq)},
                     {"msg_id", message.msgId},
                     {"chat_id", chat.uuid},
                     {"seq", message.seq},
                     {"sender_id", message.senderId},
                     {"sender_name", nameInChat(backend, chat, message.senderId)},
                     {"type", message.type},
                     {"content", message.content},
                     {"reactions", reactionsJson(backend, chat, message)},
                     {"status", deliveryStatus(chat, message)},
                     {"is_revoked", message.isRevoked()},
                     {"revoked_by", orNull(message.revokedBy)},
                     {"is_edited", message.editedAt.isValid()},
                     {"edited_at", wireTime(message.editedAt)},
                     {"burn_after_read", message.burnAfterRead},
                     {"burn_after_seconds", message.burnAfterSeconds},
                     {"group_buzz", message.groupBuzz},
                     {"created_at", wireTime(message.createdAt)}};
    // These keys are left out when there is nothing to say, unlike those above, which are present
    // in every message.
    if (!message.replyTo.isEmpty())
        json["reply_to"] = message.replyTo;
    if (!message.mentions.isEmpty())
        json["mentions"] = QJsonArray::fromStringList(message.mentions);
    if (!message.e2ee.isEmpty())
        json["e2ee"] = message.e2ee;
    // A sender without an account still yields a message, just without the looks.
    const auto* sender = backend.accounts().findUser(message.senderId);
    return sender ? merged(json, sender->appearance("sender_")) : json;
}

QJsonObject chatJson(Backend& backend, const Chat& chat, const QString& viewerId)
{
    // Null for someone who is not a member, such as a person looking at a chat before joining.
    // They get no invite link and no right to pin, but do see whether their own join request is
    // pending.
    const auto* viewer = chat.findMember(viewerId);
    const qint64 onlineCount = std::ranges::count_if(
        chat.members, [&](const Member& member) { return backend.sockets().isOnline(member.userId); });
    const auto json = merged(
        switchesJson(chat),
        {{"id", chat.id},
         {"uuid", chat.uuid},
         {"type", int(chat.kind)},
         {"name", chat.name},
         {"avatar", chat.avatar},
         {"description", chat.description},
         {"username", orNull(chat.username)},
         {"invite_link", orNull(viewer && chat.kind != ChatKind::direct ? chat.inviteToken : QString())},
         {"member_count", chat.members.size()},
         {"online_count", onlineCount},
         {"online_count_visible", !chat.onlineCountHidden},
         {"my_role", int(chat.roleOf(viewerId))},
         {"my_group_nickname", viewer ? viewer->nickname : QString()},
         {"may_pin_message", viewer && chat.mayPin(*viewer)},
         {"pending_request", findBy(chat.joinRequests, &JoinRequest::userId, viewerId) != nullptr},
         {"is_self", chat.isSelf()},
         {"created_at", wireTime(chat.createdAt)}});
    const auto* peer = directPeer(backend, chat, viewerId);
    if (!peer)
        return json;
    // In a direct chat the peer's looks and name replace the chat's own, as the later object wins
    // in a merge. The online count then speaks of the peer alone: with both parties online it is
    // 1, not 2.
    return merged(
        merged(json, peerLooks(backend, *peer, viewerId)),
        {{"target_user_id", peer->uuid}, {"online_count", int(backend.sockets().isOnline(peer->uuid))}});
}

// Null for a chat that is not direct and for a peer who has no account, so callers must check.
const User* directPeer(Backend& backend, const Chat& chat, const QString& viewerId)
{
    return chat.kind == ChatKind::direct ? backend.accounts().findUser(chat.peerOf(viewerId)) : nullptr;
}

// The viewer's own remark for the peer goes before the peer's nickname, so two viewers can see the
// same user under different names.
QJsonObject peerLooks(Backend& backend, const User& peer, const QString& viewerId)
{
    const auto remark = backend.state<Contacts>().remark(viewerId, peer.uuid);
    return merged(peer.appearance(), {{"name", remark.isEmpty() ? peer.nickname : remark}});
}

// Tries the nickname within the chat, then the account's, and gives an empty string for an unknown
// user. Someone who is no longer a member is thus still named in old messages.
QString nameInChat(Backend& backend, const Chat& chat, const QString& userId)
{
    if (const auto* member = chat.findMember(userId); member && !member->nickname.isEmpty())
        return member->nickname;
    const auto* user = backend.accounts().findUser(userId);
    return user ? user->nickname : QString();
}

QString previewText(const Message& message)
{
    static const QMap<int, QString> labels{
        {messageType::image, "[图片]"},     {messageType::video, "[视频]"},
        {messageType::voice, "[语音]"},     {messageType::file, "[文件]"},
        {messageType::location, "[位置]"},  {messageType::contact, "[名片]"},
        {messageType::redPacket, "[红包]"}, {messageType::transfer, "[转账]"},
    };
    // The order of these checks matters. A revoked picture must read as revoked and not as a
    // picture, and a message that burns after reading must not give away its type or text.
    if (message.isRevoked())
        return "消息已撤回";
    if (message.burnAfterRead)
        return "[阅后即焚]";
    // A type with a label shows it even when the message is encrypted. Other types show their
    // text, or the label for encrypted messages when the text cannot be shown.
    return labels.value(message.type, message.e2ee.isEmpty() ? message.text() : "[加密消息]");
}

bool containsLink(const QString& text)
{
    static const QRegularExpression link(R"((https?://|www\.)\S)", QRegularExpression::CaseInsensitiveOption);
    return text.contains(link);
}

// The event is built from the stored message, not from the argument, which has been moved from.
// Changes that a caller makes through the returned reference come after the push and are not in
// it.
Message& postMessage(Backend& backend, Chat& chat, Message message)
{
    auto& stored = chat.append(std::move(message));
    backend.pushToChat(chat, "new_message", {{"message", messageJson(backend, chat, stored)}});
    return stored;
}

// Takes the same path as a user's message, so it is stored in the chat and counts the actor as its
// sender.
void postSystemMessage(Backend& backend, Chat& chat, const QString& actorId, const QString& text)
{
    postMessage(backend, chat,
                {.senderId = actorId, .type = messageType::system, .content = {{"text", text}}});
}

// Reaches one user, with the chat as that user sees it, so telling several members takes a call
// for each.
void announceChat(Backend& backend, const Chat& chat, const QString& userId)
{
    // In this event alone, "id" is the uuid.
    backend.push(userId, "new_chat",
                 {{"message", merged(chatJson(backend, chat, userId), {{"id", chat.uuid}})}});
}

} // namespace jorvex::devserver
