#pragma once

#include "core/async/Clock.h"

// The records of the local store. An absent text is empty and an absent time is invalid. Enumerations are
// stored by index, so new members go at the end.
namespace jorvex {

enum class MsgType {
    text,
    image,
    video,
    audio,
    voice,
    file,
    sticker,
    gif,
    location,
    contact,
    poll,
    system,
    call,
    redPacket,
    transfer,
};

enum class MsgStatus { sending, sent, delivered, read, failed };

/// One chat message.
struct MessageModel {
    QString id;
    QString chatId;
    qint64 seq = 0;
    MsgType type = MsgType::text;
    MsgStatus status = MsgStatus::sending;
    /// For a location, a JSON object with its coordinates and names.
    QString content;
    QDateTime createdAt = Clock::now();
    QDateTime editedAt;
    bool isOutgoing = true;
    bool isRead = false;
    bool isDeleted = false;
    bool burnAfterRead = false;
    qint64 burnAfterSeconds = 0;

    QString senderId;
    QString senderName;
    QString senderAvatar;
    QString senderEmojiAvatar;
    QString senderNicknameColor;

    QString remoteUrl;
    QString thumbnail;
    QString localPath;
    QString fileName;
    std::optional<qint64> mediaWidth;
    std::optional<qint64> mediaHeight;
    std::optional<qint64> mediaSize;
    std::optional<qint64> mediaDuration;

    QString contactUserId;
    QString contactName;
    QString contactAvatar;
    QString contactUsername;

    QString replyToId;
    QString replyToPreview;
    QString forwardFrom;
    /// A JSON array.
    QString reactions;

    bool operator==(const MessageModel&) const = default;
};

/// One row of the inbox.
struct ChatModel {
    enum class ChatType { private_, group, channel };
    enum class MessageType {
        text,
        image,
        video,
        audio,
        voice,
        file,
        sticker,
        location,
        contact,
        system,
        call
    };

    QString id;
    ChatType type = ChatType::private_;
    QString name;
    QString avatar;
    QString peerUserId;
    QString premiumType;
    std::optional<qint64> memberCount;

    QString lastMessage;
    QString lastMessageSender;
    QDateTime lastMessageTime;
    MessageType lastMessageType = MessageType::text;
    qint64 unreadCount = 0;
    QString draft;

    bool isPinned = false;
    bool isMuted = false;
    bool isArchived = false;
    QDateTime createdAt = Clock::now();
    QDateTime updatedAt = Clock::now();

    bool operator==(const ChatModel&) const = default;
};

/// One person of the contact book.
struct UserModel {
    /// The person's uuid, or the id where the uuid is blank.
    QString id;
    QString username;
    QString nickname;
    QString nicknameColor;
    QString avatar;
    QString emojiAvatar;
    QString bio;
    QString phone;
    QString premiumType;
    QDateTime lastSeen;
    bool isOnline = false;
    bool isContact = false;
    bool isBlocked = false;
    QDateTime createdAt = Clock::now();
    QDateTime updatedAt = Clock::now();

    bool operator==(const UserModel&) const = default;
};

} // namespace jorvex
