#pragma once

#include "core/services/api/MessageContent.h"

namespace jorvex {

struct ReactionInfo {
    QString emoji;
    QString userId;
    QString userName;
    QDateTime createdAt;

    static ReactionInfo fromJson(const Json& json);
};

/// One message as the server returns it. Whatever may be encrypted goes through
/// MessageService::parseIncomingMessage instead of fromJson.
struct Message {
    static constexpr int statusSent = 1;
    static constexpr int statusDelivered = 2;
    static constexpr int statusRead = 3;

    /// The owner's nudge to all members of a group.
    bool groupBuzz = false;
    /// The server's record id. Operations on a message use `msgId`.
    QString id;
    QString msgId;
    QString chatId;
    qint64 seq = 0;
    QString senderId;
    QString senderName;
    QString senderAvatar;
    QString senderNicknameColor;
    QString senderPremiumType;
    QString senderEmojiAvatar;
    WireType type = WireType::text;
    MessageContent content;
    std::optional<ReplyInfo> replyTo;
    QStringList mentions;
    QList<ReactionInfo> reactions;
    int status = statusSent;
    bool isRevoked = false;
    QString revokedBy;
    bool isEdited = false;
    bool burnAfterRead = false;
    int burnAfterSeconds = 0;
    QDateTime createdAt;
    QDateTime editedAt;
    /// The body could not be decrypted, and the text only says so.
    bool isPlaceholder = false;

    static Message fromJson(const Json& json);
};

/// A message to send.
struct OutgoingMessage {
    QString chatId;
    MessageContent content;
    WireType type = WireType::text;
    /// The client's id, by which the server recognises a message that is sent again.
    QString msgId;
    std::optional<ReplyInfo> replyTo;
    std::optional<QStringList> mentions;
    std::optional<QString> broadcastRecipient;
    bool burnAfterRead = false;
    int burnAfterSeconds = 0;
};

/// New text for a sent message. An encrypted edit replaces the whole sealed body, so it has to carry the
/// original's quote and mentions.
struct MessageEdit {
    QString chatId;
    QString msgId;
    QString text;
    std::optional<ReplyInfo> replyTo;
    QStringList mentions;
};

/// The readable messages of one page of history.
struct HistoryPage : QList<Message> {
    /// How many were left out as malformed. They still count towards a full page.
    int malformedCount = 0;
};

/// The media messages next to one message, and the sequence number to go on from.
struct MediaWindow {
    QList<Message> messages;
    qint64 next = 0;
};

} // namespace jorvex
