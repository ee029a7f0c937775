/*
 * Maps the server's JSON for announcements, join requests, search hits and shared media to plain
 * records. List records check the outer object, then run an item's `fromJson` over "list", so a
 * wrong type in a field read strictly, such as "sender_name", fails the page. Fields inside a
 * message's content go through the lenient helpers instead and cost only themselves. Relative
 * addresses pass through `ApiConfig::getMediaUrl` on the way.
 */
#include "core/services/api/ChatRecords.h"

#include "core/network/ApiConfig.h"
#include "core/services/api/WireFields.h"

namespace jorvex {

using namespace wire;

namespace {

QString avatarAddress(const Json& value)
{
    return ApiConfig::getMediaUrl(value.text());
}

Json contentOf(const Json& item)
{
    // Called for its check alone: an item that is not an object throws here. A missing content
    // then counts as an empty object, so the item keeps its envelope with blank content fields.
    item.object();
    return item["content"].orElse(QJsonObject()).object();
}

/// A peer wrote the content, so a value of the wrong type costs only itself and not the whole page.
QString textOf(const Json& value)
{
    return value.tryString().value_or(QString());
}

QString addressOf(const Json& value)
{
    return ApiConfig::getMediaUrl(textOf(value));
}

// Picks the address to show for an item, with an order that depends on the type. Take a content
// with a "thumbnail" inside "media" and a "url" at the top: an image yields the top "url", the
// full picture, while any other type yields the nested thumbnail.
QString mediaUrlOf(const Json& content, WireType type)
{
    const auto media = content["media"];
    if (type != WireType::image)
        return addressOf(
            media["url"].orElse(media["thumbnail"]).orElse(content["url"]).orElse(content["thumbnail"]));

    // Each candidate is tested as a finished address, so one of the wrong type is passed over and
    // the next gets its turn.
    for (const auto& candidate : {media["url"], content["url"], media["thumbnail"], content["thumbnail"]}) {
        if (auto address = addressOf(candidate); !address.isEmpty())
            return address;
    }
    return {};
}

} // namespace

AnnouncementItem AnnouncementItem::fromJson(const Json& json)
{
    json.object();
    return {
        .id = json["id"].integer(),
        .content = json["content"].string(),
        .authorName = json["author_name"].string(),
        .authorAvatar = avatarAddress(json["author_avatar"]),
        .createdAt = timeOrNow(json["created_at"]),
    };
}

AnnouncementListResult AnnouncementListResult::fromJson(const Json& json)
{
    json.object();
    return {json["list"].list(AnnouncementItem::fromJson), json["total"].integer()};
}

JoinRequest JoinRequest::fromJson(const Json& json)
{
    json.object();
    return {
        .id = json["id"].text(),
        .nickname = json["nickname"].string(),
        .username = json["username"].string(),
        .avatar = avatarAddress(json["avatar"]),
        .createdAt = timeOrNow(json["created_at"]),
    };
}

// There is no object check of its own here; `contentOf` makes it while the text is read.
SearchMessageItem SearchMessageItem::fromJson(const Json& json)
{
    return {
        .id = json["id"].text(),
        .senderId = json["sender_id"].text(),
        .senderName = json["sender_name"].string(),
        .senderAvatar = avatarAddress(json["sender_avatar"]),
        .text = textOf(contentOf(json)["text"]),
        .createdAt = timeOrNow(json["created_at"]),
    };
}

SearchMessageResult SearchMessageResult::fromJson(const Json& json)
{
    json.object();
    return {json["list"].list(SearchMessageItem::fromJson)};
}

ChatMediaItem ChatMediaItem::fromJson(const Json& json)
{
    const auto content = contentOf(json);
    const auto type = messageType(json["type"]);
    const auto mediaUrl = mediaUrlOf(content, type);
    const auto thumbnail = content["media"]["thumbnail"].orElse(content["thumbnail"]);
    // In the older flat layout the content itself serves as the file object, so the size and name
    // below are read from one place in both layouts.
    const auto file = content["file"].orElse(content);
    // A missing thumbnail falls back to the main address, but one of the wrong type does not. For
    // the duration the holder is chosen first, in the order voice, media, content: a voice object
    // without a duration leaves it unset, even if the content has one at the top.
    return {
        .id = json["id"].text(),
        .senderId = json["sender_id"].text(),
        .senderName = json["sender_name"].string(),
        .type = type,
        .createdAt = timeOrNow(json["created_at"]),
        .mediaUrl = mediaUrl,
        .thumbnailUrl = thumbnail.isNull() ? mediaUrl : addressOf(thumbnail),
        .voiceUrl = addressOf(content["voice"]["url"].orElse(content["url"])),
        .fileUrl = addressOf(file["url"].orElse(content["url"])),
        .fileSize = file["size"].tryInteger(),
        .fileName = textOf(file["name"].orElse(file["filename"])),
        .duration = content["voice"].orElse(content["media"]).orElse(content)["duration"].tryInteger(),
        .text = textOf(content["text"]),
    };
}

ChatMediaResult ChatMediaResult::fromJson(const Json& json)
{
    json.object();
    return {json["list"].list(ChatMediaItem::fromJson), json["total"].integer()};
}

ChatMediaCounts ChatMediaCounts::fromJson(const Json& json)
{
    json.object();
    return {json["media"].integer(), json["file"].integer(), json["link"].integer(), json["voice"].integer()};
}

} // namespace jorvex
