#include "tools/devserver/model/Chats.h"

#include "tools/devserver/http/Http.h"
#include "tools/devserver/model/Values.h"

namespace jorvex::devserver {

bool Member::isMutedNow() const
{
    return muted && (!muteEndsAt.isValid() || muteEndsAt > now());
}

bool Member::sees(const Message& message) const
{
    return message.seq > clearedSeq && !message.deletedFor.contains(userId);
}

QStringList Chat::memberIds() const
{
    QStringList ids;
    for (const auto& member : members)
        ids.append(member.userId);
    return ids;
}

QString Chat::peerOf(const QString& userId) const
{
    return members.first().userId == userId ? members.last().userId : members.first().userId;
}

Role Chat::roleOf(const QString& userId) const
{
    const auto* member = findMember(userId);
    return member ? member->role : Role::none;
}

bool Chat::mayPin(const Member& member) const
{
    return kind == ChatKind::direct || member.isAdmin() || (kind == ChatKind::group && canPinMessages);
}

qint64 Chat::unreadCount(const Member& member) const
{
    const qint64 count =
        std::count_if(messages.begin() + member.readSeq, messages.end(), [&](const Message& message) {
            return member.sees(message) && message.senderId != member.userId &&
                   message.type != messageType::system;
        });
    return std::max<qint64>(count, member.markedUnread);
}

Member* Chat::findMember(const QString& userId)
{
    return findBy(members, &Member::userId, userId);
}

const Member* Chat::findMember(const QString& userId) const
{
    return findBy(members, &Member::userId, userId);
}

Member& Chat::member(const QString& userId)
{
    auto* member = findMember(userId);
    require(member, {403, "不是该会话的成员"});
    return *member;
}

Member& Chat::admin(const QString& userId)
{
    auto& found = member(userId);
    require(found.isAdmin(), {403, "没有权限"});
    return found;
}

Member& Chat::addMember(const QString& userId, Role role)
{
    if (auto* member = findMember(userId))
        return *member;
    joinRequests.removeIf([&](const JoinRequest& request) { return request.userId == userId; });
    return members.emplace_back(Member{.userId = userId, .role = role, .readSeq = lastSeq()});
}

Message& Chat::message(const QString& msgId, const Member& viewer)
{
    auto* message = findBy(messages, &Message::msgId, msgId);
    require(message && viewer.sees(*message), {404, "消息不存在"});
    return *message;
}

Message& Chat::append(Message message)
{
    message.seq = lastSeq() + 1;
    if (message.msgId.isEmpty())
        message.msgId = newId();
    if (!message.createdAt.isValid())
        message.createdAt = now();
    for (auto& member : members)
        member.hidden = false;
    return messages.emplace_back(std::move(message));
}

Chat& Chats::add(ChatKind kind, const QString& name)
{
    const qint64 id = all.empty() ? 1 : all.back().id + 1;
    return all.emplace_back(Chat{.id = id,
                                 .uuid = newId(),
                                 .kind = kind,
                                 .name = name,
                                 .createdAt = now(),
                                 .inviteToken = QString(newId()).remove('-')});
}

Chat& Chats::invitedTo(const QString& token)
{
    auto* chat = findIf(all, [&](const Chat& chat) {
        return chat.kind != ChatKind::direct && !token.isEmpty() && chat.inviteToken == token;
    });
    require(chat, {404, "邀请链接无效或已失效"});
    return *chat;
}

Chat* Chats::find(const QString& id)
{
    const auto number = id.toLongLong();
    return findIf(all, [&](const Chat& chat) { return chat.uuid == id || chat.id == number; });
}

Chat& Chats::chat(const QString& id)
{
    auto* chat = find(id);
    require(chat, {404, "会话不存在"});
    return *chat;
}

Chat* Chats::findDirect(const QString& userId, const QString& peerId)
{
    return findIf(all, [&](const Chat& chat) {
        return chat.kind == ChatKind::direct && chat.findMember(userId) && chat.peerOf(userId) == peerId;
    });
}

Chat& Chats::direct(const QString& userId, const QString& peerId)
{
    if (auto* chat = findDirect(userId, peerId))
        return *chat;
    auto& chat = add(ChatKind::direct);
    chat.addMember(userId);
    chat.addMember(peerId);
    return chat;
}

} // namespace jorvex::devserver
