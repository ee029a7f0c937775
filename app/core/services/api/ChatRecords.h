#pragma once

#include "core/services/api/MessageContent.h"

namespace jorvex {

struct AnnouncementItem {
    qint64 id = 0;
    QString content;
    QString authorName;
    QString authorAvatar;
    QDateTime createdAt;

    static AnnouncementItem fromJson(const Json& json);
    bool operator==(const AnnouncementItem&) const = default;
};

/// One page of a group's announcements, and how many there are in all.
struct AnnouncementListResult {
    QList<AnnouncementItem> list;
    qint64 total = 0;

    static AnnouncementListResult fromJson(const Json& json);
};

struct JoinRequest {
    QString id;
    QString nickname;
    QString username;
    QString avatar;
    QDateTime createdAt;

    static JoinRequest fromJson(const Json& json);
    bool operator==(const JoinRequest&) const = default;
};

/// One hit of a search inside a chat.
struct SearchMessageItem {
    QString id;
    QString senderId;
    QString senderName;
    QString senderAvatar;
    QString text;
    QDateTime createdAt;

    static SearchMessageItem fromJson(const Json& json);
    bool operator==(const SearchMessageItem&) const = default;
};

struct SearchMessageResult {
    QList<SearchMessageItem> list;

    static SearchMessageResult fromJson(const Json& json);
};

/// The tabs of a chat's shared items; `media` is photos and videos.
enum class SharedKind { media, file, link, voice };

/// One shared item. Older messages keep their attachment's fields at the top of the content and newer ones
/// in a nested object; both are read here. The addresses are full ones.
struct ChatMediaItem {
    QString id;
    QString senderId;
    QString senderName;
    WireType type = WireType::text;
    QDateTime createdAt;
    QString mediaUrl;
    QString thumbnailUrl;
    QString voiceUrl;
    QString fileUrl;
    std::optional<qint64> fileSize;
    QString fileName;
    std::optional<qint64> duration;
    QString text;

    static ChatMediaItem fromJson(const Json& json);
    bool operator==(const ChatMediaItem&) const = default;
};

struct ChatMediaResult {
    QList<ChatMediaItem> list;
    qint64 total = 0;

    static ChatMediaResult fromJson(const Json& json);
};

struct ChatMediaCounts {
    qint64 media = 0;
    qint64 file = 0;
    qint64 link = 0;
    qint64 voice = 0;

    static ChatMediaCounts fromJson(const Json& json);
    bool operator==(const ChatMediaCounts&) const = default;
};

} // namespace jorvex
