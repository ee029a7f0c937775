#pragma once

#include "core/services/api/Chat.h"

#include <QQmlEngine>

namespace jorvex {

using ChatItemType = ChatType;

/// The kind of a row's last message. Red packets, transfers and system messages count as text.
enum class MessageContentType { text, photo, video, voice, file, sticker, location, contact, call };

/// "private", "group" or "channel": the name in addresses, toast payloads and stored folders.
QString chatItemTypeName(ChatItemType type);
std::optional<ChatItemType> chatItemTypeFromName(const QString& name);

/// One conversation as the inbox shows it. What is not known is an empty text or an invalid time.
struct ChatItem {
    Q_GADGET
    QML_VALUE_TYPE(chatItem)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString lastMessage MEMBER lastMessage CONSTANT)
    Q_PROPERTY(QDateTime lastMessageTime MEMBER lastMessageTime CONSTANT)
    Q_PROPERTY(int unreadCount MEMBER unreadCount CONSTANT)
    Q_PROPERTY(bool isPinned MEMBER isPinned CONSTANT)
    Q_PROPERTY(bool isMuted MEMBER isMuted CONSTANT)
    Q_PROPERTY(int pendingRequestCount MEMBER pendingRequestCount CONSTANT)
    Q_PROPERTY(bool hasPendingRequest MEMBER hasPendingRequest CONSTANT)
    Q_PROPERTY(QString type READ typeName CONSTANT)
    Q_PROPERTY(bool isSelf MEMBER isSelf CONSTANT)
    Q_PROPERTY(QString lastMessageSender MEMBER lastMessageSender CONSTANT)
    Q_PROPERTY(QString lastMessageType READ lastMessageTypeName CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString peerUserId MEMBER peerUserId CONSTANT)
    Q_PROPERTY(QString peerUuid MEMBER peerUuid CONSTANT)
    Q_PROPERTY(int memberCount READ memberCount CONSTANT)
    Q_PROPERTY(QString colorSeed READ colorSeed CONSTANT)
    Q_PROPERTY(QString emojiAvatar MEMBER emojiAvatar CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    Q_PROPERTY(QString premiumType MEMBER premiumType CONSTANT)

public:
    QString id;
    QString name;
    QString avatar;
    /// The preview, already in the interface language.
    QString lastMessage;
    /// The system message that the preview was worded from, worded again when the language changes; empty
    /// when the preview is anything else.
    QString lastMessageSource;
    QDateTime lastMessageTime;
    int unreadCount = 0;
    bool isPinned = false;
    bool isMuted = false;
    int pendingRequestCount = 0;
    bool hasPendingRequest = false;
    ChatItemType type = ChatItemType::privateChat;
    bool isSelf = false;
    QString lastMessageSender;
    MessageContentType lastMessageType = MessageContentType::text;
    bool isSentByMe = false;
    /// Set when the history was cleared.
    bool isRead = false;
    QStringList members;
    QString description;
    QDateTime createdAt;
    QString peerUserId;
    QString peerUuid;
    int serverMemberCount = 0;
    QString emojiAvatar;
    QString nicknameColor;
    QString premiumType;
    qint64 lastMessageSeq = 0;
    /// The unread count already accounts for every message up to this one.
    qint64 countedSeq = 0;

    int memberCount() const { return serverMemberCount > 0 ? serverMemberCount : int(members.size()); }
    /// The key of the avatar's gradient: a person has the same one here as in every other list.
    QString colorSeed() const
    {
        return !peerUuid.isEmpty() ? peerUuid : !peerUserId.isEmpty() ? peerUserId : id;
    }
    /// Whether the history was cleared and no message has come since.
    bool wasJustCleared() const { return isRead && lastMessage.isEmpty(); }
    /// Whether this is a private chat with the user of this id or uuid.
    bool isPrivateWith(const QString& userId) const;
    /// How long ago the last message came: "Just now", "5m ago", "Yesterday 09:30", "3/8".
    QString time() const;
    QString typeName() const { return chatItemTypeName(type); }
    /// The name of the MessageContentType, for views.
    QString lastMessageTypeName() const;

    bool operator==(const ChatItem&) const = default;
};

/// The time in the local zone; invalid for the year-one time that servers write for "never".
QDateTime normalizeChatListTime(const QDateTime& time);

} // namespace jorvex
