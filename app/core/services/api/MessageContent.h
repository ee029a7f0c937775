#pragma once

#include "core/utils/Json.h"

// Throughout the wire records an optional text is empty, and an optional time invalid, when it is missing.
// Every fromJson throws JsonError for a value of the wrong type.

namespace jorvex {

/// The kind of a message on the wire. A newer server may send numbers that are not listed.
enum class WireType {
    text = 1,
    image = 2,
    video = 3,
    voice = 4,
    file = 5,
    location = 6,
    contact = 10,
    call = 11,
    redPacket = 12,
    transfer = 13,
    system = 99,
};

/// Whether end-to-end encryption covers the kind. The server has to read calls, money and system lines.
bool isEncryptable(WireType type);

/// An image or a video.
struct MediaInfo {
    QString url;
    QString thumbnail;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<qint64> duration;
    qint64 size = 0;
    QString mimeType;

    static MediaInfo fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const MediaInfo&) const = default;
};

struct VoiceInfo {
    QString url;
    /// In milliseconds.
    qint64 duration = 0;
    qint64 size = 0;
    QString transcript;

    static VoiceInfo fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const VoiceInfo&) const = default;
};

struct FileInfo {
    QString url;
    QString name;
    qint64 size = 0;
    QString mimeType;

    static FileInfo fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const FileInfo&) const = default;
};

struct LocationInfo {
    double latitude = 0;
    double longitude = 0;
    QString title;
    QString address;

    static LocationInfo fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const LocationInfo&) const = default;
};

/// The card of a person, or of a group, whose `userId` is "group:" and the invite token.
struct ContactCardInfo {
    QString userId;
    QString nickname;
    QString username;
    QString avatar;
    QString bio;
    QString nicknameColor;
    QString emojiAvatar;
    QString premiumType;

    static ContactCardInfo fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const ContactCardInfo&) const = default;
};

/// The body of a message. Its addresses are as the sender wrote them.
struct MessageContent {
    std::optional<QString> text;
    std::optional<MediaInfo> media;
    std::optional<VoiceInfo> voice;
    std::optional<FileInfo> file;
    std::optional<LocationInfo> location;
    std::optional<ContactCardInfo> contact;
    /// Of a sticker, which this client reads and never sends.
    std::optional<QString> emojiName;

    static MessageContent fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const MessageContent&) const = default;
};

/// The message that another one quotes.
struct ReplyInfo {
    QString msgId;
    QString senderId;
    QString senderName;
    QString content;

    static ReplyInfo fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const ReplyInfo&) const = default;
};

} // namespace jorvex
