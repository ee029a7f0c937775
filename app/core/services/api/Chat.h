#pragma once

#include "core/utils/Json.h"

namespace jorvex {

/// The kind of a conversation; the values are the wire's.
enum class ChatType { privateChat = 1, group = 2, channel = 3 };

/// Any unknown number is a private chat.
ChatType chatTypeFromWire(qint64 number);

/// A user's standing in a chat. Roles are ordered: `role >= ChatRole::admin` includes the owner.
enum class ChatRole { none = 0, member = 1, admin = 2, owner = 3 };

/// A time that may be missing, blank, malformed or the server's zero time; it is invalid then.
QDateTime parseOptionalServerDateTime(const Json& value);

/// One conversation in full.
struct Chat {
    /// The server's record id. Paths, lists and subscriptions know the chat by its `uuid`.
    QString id;
    QString uuid;
    ChatType type = ChatType::privateChat;
    QString name;
    QString avatar;
    QString description;
    int memberCount = 0;
    int onlineCount = 0;
    ChatRole myRole = ChatRole::none;
    bool pendingRequest = false;
    bool isSelf = false;
    bool isPublic = false;
    QString inviteLink;
    QString username;
    QString targetUserId;
    QString emojiAvatar;
    QString nicknameColor;
    QString premiumType;
    bool canSendMessage = true;
    bool canSendMedia = true;
    bool canSendLinks = true;
    bool canAddMembers = false;
    bool canPinMessages = false;
    /// The server lets the current user pin here.
    bool mayPinMessage = false;
    QString myGroupNickname;
    bool memberProtection = false;
    std::optional<bool> memberConnectionsDisabled;
    /// Nothing when the server does not offer the switch.
    std::optional<bool> onlineCountHidden;
    bool onlineCountVisible = true;
    bool joinApproval = false;
    QDateTime createdAt;

    static Chat fromJson(const Json& json);
    static bool containsLink(const QString& text);

    bool showsOnlineCount() const;
    bool canSetOnlineCount() const;
    /// Why the current user may not send this here; nothing when it is allowed.
    std::optional<QString> outgoingRestriction(const QString& text, bool media = false) const;
    bool operator==(const Chat&) const = default;
};

/// One row of the user's chat list.
struct UserChat {
    QString id;
    QString chatId;
    QString targetId;
    QString targetUuid;
    QString lastMsgText;
    QString lastMsgSender;
    QDateTime lastMsgTime;
    /// A WireType number.
    std::optional<qint64> lastMsgType;
    qint64 lastMsgSeq = 0;
    int unreadCount = 0;
    bool isPinned = false;
    bool isMuted = false;
    bool isSelf = false;
    std::optional<bool> pendingRequest;
    std::optional<qint64> pendingRequestCount;
    QString name;
    QString avatar;
    ChatType type = ChatType::privateChat;
    int memberCount = 0;
    QString emojiAvatar;
    QString nicknameColor;
    QString premiumType;

    static UserChat fromJson(const Json& json);
};

struct UserChatList {
    QList<UserChat> chats;
    /// Some rows could not be fetched, so a chat that is missing here may well exist.
    bool isPartial = false;
};

struct ChatMember {
    QString userId;
    QString username;
    QString nickname;
    QString avatar;
    ChatRole role = ChatRole::member;
    bool isOnline = false;
    bool isMuted = false;
    /// Invalid for a mute without end.
    QDateTime muteEndTime;
    QString nicknameColor;
    QString emojiAvatar;
    QString premiumType;

    static ChatMember fromJson(const Json& json);

    QString displayName() const;
    QString roleName() const;
    /// How long the mute still lasts; empty when there is none.
    QString muteStatusText() const;
    bool operator==(const ChatMember&) const = default;
};

/// Whether an admin has muted one user in one chat.
struct MuteStatus {
    bool isMuted = false;
    QDateTime muteEndTime;

    static MuteStatus fromJson(const Json& json);
    bool operator==(const MuteStatus&) const = default;
};

/// A chat to create. A private one has the other user as its only member.
struct NewChat {
    ChatType type = ChatType::privateChat;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QStringList> memberIds;
    /// The group from which a private chat with one of its members is started.
    std::optional<QString> sourceGroupId;
    bool isPublic = false;
    bool joinApproval = false;
    std::optional<QString> avatar;

    QJsonObject toJson() const;
};

/// Changes to a chat; what is not set stays as it is.
struct ChatUpdate {
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> avatar;
    std::optional<QString> username;
    std::optional<bool> isPublic;
    std::optional<bool> joinApproval;
    std::optional<bool> canSendMessage;
    std::optional<bool> canSendMedia;
    std::optional<bool> canSendLinks;
    std::optional<bool> canAddMembers;
    std::optional<bool> canPinMessages;
    std::optional<bool> memberProtection;
    std::optional<bool> memberConnectionsDisabled;
    std::optional<bool> onlineCountHidden;

    QJsonObject toJson() const;
};

} // namespace jorvex
