#pragma once

#include "tools/devserver/Store.h"

#include <deque>
#include <list>

namespace jorvex::devserver {

enum class ChatKind { direct = 1, group, channel };
enum class Role { none, member, admin, owner };

/// The wire numbers of the kinds of message.
namespace messageType {
inline constexpr int text = 1, image = 2, video = 3, voice = 4, file = 5, location = 6, contact = 10,
                     call = 11, redPacket = 12, transfer = 13, system = 99;
}

struct Reaction {
    QString emoji;
    QString userId;
    QDateTime createdAt;
    STORED_FIELDS(emoji, userId, createdAt)
};

struct Message {
    QString msgId;
    qint64 seq = 0;
    QString senderId;
    int type = messageType::text;
    /// A message has either these three or the encrypted payload that holds them.
    QJsonObject content;
    QJsonObject replyTo;
    QStringList mentions;
    QJsonObject e2ee;
    /// The uploads that an encrypted body refers to.
    QStringList mediaRefs;
    QList<Reaction> reactions;
    QString revokedBy;
    /// The users who deleted it from their own history.
    QStringList deletedFor;
    bool burnAfterRead = false;
    qint64 burnAfterSeconds = 0;
    bool groupBuzz = false;
    QDateTime createdAt;
    QDateTime editedAt;
    STORED_FIELDS(msgId, seq, senderId, type, content, replyTo, mentions, e2ee, mediaRefs, reactions,
                  revokedBy, deletedFor, burnAfterRead, burnAfterSeconds, groupBuzz, createdAt, editedAt)

    QString text() const { return content["text"].toString(); }
    bool isRevoked() const { return !revokedBy.isEmpty(); }
};

/// One user's place in a chat, with that user's own view of it.
struct Member {
    QString userId;
    Role role = Role::member;
    QString nickname;
    qint64 readSeq = 0;
    /// The history up to here is cleared for this member.
    qint64 clearedSeq = 0;
    bool markedUnread = false;
    bool pinned = false;
    bool notificationsOff = false;
    /// Out of the chat list until the next message.
    bool hidden = false;
    /// Forbidden to write by an admin; for good when there is no end.
    bool muted = false;
    QDateTime muteEndsAt;
    STORED_FIELDS(userId, role, nickname, readSeq, clearedSeq, markedUnread, pinned, notificationsOff, hidden,
                  muted, muteEndsAt)

    bool isAdmin() const { return role >= Role::admin; }
    bool isMutedNow() const;
    bool sees(const Message& message) const;
};

struct JoinRequest {
    QString id;
    QString userId;
    QDateTime createdAt;
    STORED_FIELDS(id, userId, createdAt)
};

struct Chat {
    qint64 id = 0;
    /// What every other record and event calls the chat's id.
    QString uuid;
    ChatKind kind = ChatKind::direct;
    QString name;
    QString avatar;
    QString description;
    QString username;
    bool isPublic = false;
    bool joinApproval = false;
    bool canSendMessage = true;
    bool canSendMedia = true;
    bool canSendLinks = true;
    bool canAddMembers = false;
    bool canPinMessages = false;
    bool memberProtection = false;
    bool memberConnectionsDisabled = false;
    bool onlineCountHidden = false;
    QList<Member> members;
    QList<JoinRequest> joinRequests;
    /// Oldest first, and never removed: the message with sequence number n is the n-th.
    std::deque<Message> messages;
    QStringList pinnedMsgIds;
    QDateTime createdAt;
    /// What the invitation link and the QR code carry. It is not the chat's id, so that knowing a chat is no
    /// invitation to it.
    QString inviteToken;
    STORED_FIELDS(id, uuid, kind, name, avatar, description, username, isPublic, joinApproval, canSendMessage,
                  canSendMedia, canSendLinks, canAddMembers, canPinMessages, memberProtection,
                  memberConnectionsDisabled, onlineCountHidden, members, joinRequests, messages, pinnedMsgIds,
                  createdAt, inviteToken)

    /// A user's conversation with themselves.
    bool isSelf() const { return kind == ChatKind::direct && members.size() == 1; }
    qint64 lastSeq() const { return qint64(messages.size()); }
    QStringList memberIds() const;
    /// The other user of a private chat; in a self chat, the user.
    QString peerOf(const QString& userId) const;
    Role roleOf(const QString& userId) const;
    bool mayPin(const Member& member) const;
    qint64 unreadCount(const Member& member) const;

    Member* findMember(const QString& userId);
    const Member* findMember(const QString& userId) const;
    /// These refuse whoever is not a member, or not an admin or the owner.
    Member& member(const QString& userId);
    Member& admin(const QString& userId);
    /// Adds the user unless already there; what was written before counts as read.
    Member& addMember(const QString& userId, Role role = Role::member);

    /// Refuses when the viewer has no such message.
    Message& message(const QString& msgId, const Member& viewer);
    /// Numbers and stores a message, giving it an id and a time if it lacks them. It tells nobody.
    Message& append(Message message);
};

/// The switches of a group or channel, by their wire keys.
inline constexpr std::pair<const char*, bool Chat::*> chatSwitches[] = {
    {"is_public", &Chat::isPublic},
    {"join_approval", &Chat::joinApproval},
    {"can_send_message", &Chat::canSendMessage},
    {"can_send_media", &Chat::canSendMedia},
    {"can_send_links", &Chat::canSendLinks},
    {"can_add_members", &Chat::canAddMembers},
    {"can_pin_messages", &Chat::canPinMessages},
    {"member_protection", &Chat::memberProtection},
    {"member_connections_disabled", &Chat::memberConnectionsDisabled},
    {"online_count_hidden", &Chat::onlineCountHidden},
};

/// Every conversation. References stay valid while others are added.
struct Chats {
    static constexpr auto section = "chats";
    std::list<Chat> all;
    STORED_FIELDS(all)

    Chat& add(ChatKind kind, const QString& name = {});
    /// By uuid or record number.
    Chat* find(const QString& id);
    /// Like find(), but refuses when there is no such chat.
    Chat& chat(const QString& id);
    /// The group or channel whose invitation this is; refuses any other.
    Chat& invitedTo(const QString& token);
    /// The private chat of two users, or the self chat of one.
    Chat* findDirect(const QString& userId, const QString& peerId);
    /// Like findDirect(), but creates the chat when there is none.
    Chat& direct(const QString& userId, const QString& peerId);
};

} // namespace jorvex::devserver
