/*
 * Converts the parts of a message body between JSON and records, in both directions. Reading
 * starts at `MessageContent::fromJson`, which hands each nested object to its own record and
 * leaves absent ones unset; writing mirrors this and omits what is unset. The two directions are
 * not exact inverses: a contact's avatar is resolved on reading, and a sticker's name is never
 * written.
 */
#include "core/services/api/MessageContent.h"

#include "core/network/ApiConfig.h"
#include "core/services/api/WireFields.h"

#include <cmath>

namespace jorvex {

using namespace wire;

namespace {

/// Some clients write coordinates as texts.
double coordinate(const Json& value)
{
    const auto degrees = value.isNumber() ? value.number() : value.text().toDouble();
    return std::isfinite(degrees) ? degrees : 0;
}

} // namespace

bool isEncryptable(WireType type)
{
    // The range covers the numbers 1 to 6, and contact is 10. A kind added later with another
    // number, such as 7, is not encrypted until it is named here.
    return (type >= WireType::text && type <= WireType::location) || type == WireType::contact;
}

MediaInfo MediaInfo::fromJson(const Json& json)
{
    json.object();
    // Width, height and duration stay unset when unknown, which keeps them apart from a real zero;
    // `toJson` then leaves their keys out.
    return {
        .url = json["url"].string(),
        .thumbnail = json["thumbnail"].string(),
        .width = json["width"].optInteger(),
        .height = json["height"].optInteger(),
        .duration = json["duration"].optInteger(),
        .size = json["size"].integer(),
        .mimeType = json["mime_type"].string(),
    };
}

QJsonObject MediaInfo::toJson() const
{
    QJsonObject json{{"url", url}, {"size", size}, {"mime_type", mimeType}};
    putUnlessEmpty(json, "thumbnail", thumbnail);
    putIfSet(json, "width", width);
    putIfSet(json, "height", height);
    putIfSet(json, "duration", duration);
    return json;
}

VoiceInfo VoiceInfo::fromJson(const Json& json)
{
    json.object();
    // Values are matched by position, so they must follow the order of the fields in the struct.
    // Duration and size share a type, and a swap would compile.
    return {json["url"].string(), json["duration"].integer(), json["size"].integer(),
            json["transcript"].string()};
}

QJsonObject VoiceInfo::toJson() const
{
    QJsonObject json{{"url", url}, {"duration", duration}, {"size", size}};
    putUnlessEmpty(json, "transcript", transcript);
    return json;
}

FileInfo FileInfo::fromJson(const Json& json)
{
    json.object();
    return {json["url"].string(), json["name"].string(), json["size"].integer(), json["mime_type"].string()};
}

QJsonObject FileInfo::toJson() const
{
    return {{"url", url}, {"name", name}, {"size", size}, {"mime_type", mimeType}};
}

LocationInfo LocationInfo::fromJson(const Json& json)
{
    json.object();
    // Latitude comes first, as in the struct; both are doubles, so the compiler would not notice a
    // swap.
    return {coordinate(json["latitude"]), coordinate(json["longitude"]), json["title"].text(),
            json["address"].text()};
}

QJsonObject LocationInfo::toJson() const
{
    QJsonObject json{{"latitude", latitude}, {"longitude", longitude}};
    putUnlessEmpty(json, "title", title);
    putUnlessEmpty(json, "address", address);
    return json;
}

// Unlike the addresses of media, voice and file, the avatar is resolved while it is read. A card
// that is read and written again therefore carries the resolved address.
ContactCardInfo ContactCardInfo::fromJson(const Json& json)
{
    json.object();
    return {
        .userId = json["user_id"].string(),
        .nickname = json["nickname"].string(),
        .username = json["username"].string(),
        .avatar = ApiConfig::getMediaUrl(json["avatar"].text()),
        .bio = json["bio"].string(),
        .nicknameColor = json["nickname_color"].string(),
        .emojiAvatar = json["emoji_avatar"].string(),
        .premiumType = json["premium_type"].string(),
    };
}

QJsonObject ContactCardInfo::toJson() const
{
    // The id and nickname are written even when empty; the other fields get a key only when they
    // have a value.
    QJsonObject json{{"user_id", userId}, {"nickname", nickname}};
    putUnlessEmpty(json, "username", username);
    putUnlessEmpty(json, "avatar", avatar);
    putUnlessEmpty(json, "bio", bio);
    putUnlessEmpty(json, "nickname_color", nicknameColor);
    putUnlessEmpty(json, "emoji_avatar", emojiAvatar);
    putUnlessEmpty(json, "premium_type", premiumType);
    return json;
}

MessageContent MessageContent::fromJson(const Json& json)
{
    json.object();
    // A part that is present but malformed throws and takes the whole body with it. Only the
    // sticker's name is read leniently, so a wrong type there loses just the name.
    return {
        .text = json["text"].optString(),
        .media = optionalRecord<MediaInfo>(json["media"]),
        .voice = optionalRecord<VoiceInfo>(json["voice"]),
        .file = optionalRecord<FileInfo>(json["file"]),
        .location = optionalRecord<LocationInfo>(json["location"]),
        .contact = optionalRecord<ContactCardInfo>(json["contact"]),
        .emojiName = json["emoji_name"].tryString(),
    };
}

QJsonObject MessageContent::toJson() const
{
    // A body with only the text "hi" becomes {"text": "hi"}, without empty keys for the other
    // parts.
    QJsonObject json;
    putIfSet(json, "text", text);
    putIfSet(json, "media", media);
    putIfSet(json, "voice", voice);
    putIfSet(json, "file", file);
    putIfSet(json, "location", location);
    putIfSet(json, "contact", contact);
    return json;
}

ReplyInfo ReplyInfo::fromJson(const Json& json)
{
    json.object();
    // All four are strings matched by position, so the order has to stay that of the struct.
    return {json["msg_id"].string(), json["sender_id"].string(), json["sender_name"].string(),
            json["content"].string()};
}

QJsonObject ReplyInfo::toJson() const
{
    return {{"msg_id", msgId}, {"sender_id", senderId}, {"sender_name", senderName}, {"content", content}};
}

} // namespace jorvex
