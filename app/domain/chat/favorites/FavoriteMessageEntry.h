#pragma once

#include "core/utils/OrderedJson.h"
#include "domain/chat/messages/MessageItem.h"

namespace jorvex {

/// The stored copy of a favourite message, complete enough to show and open it without its conversation. An
/// optional text that is absent is empty.
struct FavoriteMessageEntry {
    QString messageId;
    std::optional<qint64> messageSeq;
    QString chatId;
    QString chatName;
    QString senderId;
    QString senderName;
    QString senderAvatar;
    QString messageType;
    QString content;
    QString mediaUrl;
    QString thumbnail;
    QString fileName;
    std::optional<qint64> mediaDuration;
    std::optional<double> locationLatitude;
    std::optional<double> locationLongitude;
    QString locationTitle;
    QString locationAddress;
    QDateTime createdAt;
    QDateTime collectedAt;

    static FavoriteMessageEntry fromMessage(const MessageItem& message, const QString& chatName);
    /// Takes whatever form a field has; never throws.
    static FavoriteMessageEntry fromJson(const Json& json);
    OrderedJson toJson() const;

    MessageItemType type() const { return messageItemTypeFromName(messageType); }
    /// Names the message by the best that is known of it.
    QString storageId() const;
    QString dedupeKey() const;
    /// One line for lists, in the interface language.
    QString previewText() const;
    bool canOpenLocation() const;
    bool isPhoto() const;

    bool operator==(const FavoriteMessageEntry&) const = default;
};

} // namespace jorvex
