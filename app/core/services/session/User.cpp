/*
 * Converts the user record between JSON and User. Both directions use the same keys, so what
 * toJson writes can be read back by fromJson, and a text or time that is missing is mostly carried
 * as JSON null.
 */
#include "core/services/session/User.h"

#include "core/async/Clock.h"
#include "core/network/ApiConfig.h"
#include "core/utils/PublicIdentity.h"

namespace jorvex {

namespace {

QJsonValue orNull(const QString& text)
{
    // A null QString would otherwise turn into an empty JSON string. An empty but non-null text
    // stays "".
    return text.isNull() ? QJsonValue() : text;
}

QJsonValue orNull(const QDateTime& time)
{
    return time.isValid() ? time.toString(Qt::ISODateWithMs) : QJsonValue();
}

} // namespace

User User::fromJson(const Json& json)
{
    // The result is dropped; the call is made for its check that the record is an object.
    json.object();
    const auto avatar = json["avatar"].string();
    // A missing created_at becomes the current time, and an empty avatar is kept as it is, so that
    // no address is built from nothing.
    return {
        .id = json["id"].text(),
        .uuid = json["uuid"].string(),
        .shortId = json["short_id"].text(),
        .username = json["username"].string(),
        .nickname = json["nickname"].string(),
        .phone = json["phone"].string(),
        .avatar = avatar.isEmpty() ? avatar : ApiConfig::getMediaUrl(avatar),
        .bio = json["bio"].string(),
        .status = json["status"].integer(1),
        .lastSeen = json["last_seen"].time(),
        .createdAt = json["created_at"].isNull() ? Clock::now() : json["created_at"].time(),
        .emojiAvatar = json["emoji_avatar"].string(),
        .nicknameColor = json["nickname_color"].string(),
        .premiumType = json["premium_type"].string(),
    };
}

QJsonObject User::toJson() const
{
    // The fields written without orNull come out as "" when null.
    return {
        {"id", id},
        {"uuid", uuid},
        {"short_id", orNull(shortId)},
        {"username", username},
        {"nickname", nickname},
        {"phone", orNull(phone)},
        {"avatar", orNull(avatar)},
        {"bio", orNull(bio)},
        {"status", status},
        {"emoji_avatar", orNull(emojiAvatar)},
        {"nickname_color", orNull(nicknameColor)},
        {"premium_type", orNull(premiumType)},
        {"last_seen", orNull(lastSeen)},
        {"created_at", orNull(createdAt)},
    };
}

QString User::jorvexId() const
{
    return publicCloudId(shortId);
}

} // namespace jorvex
