/*
 * Turns a chat message into a self-contained favourite, carries it to JSON and back, and derives
 * from its fields an identity and a line of preview. The message type is kept as a name and parsed
 * again by type() whenever the preview or a question about the kind needs it. storageId picks the
 * best identifier at hand and may fall back on the preview text, while dedupeKey adds the chat to
 * it. Reading is lenient and fills gaps with defaults, and writing leaves out optional fields that
 * are absent.
 */
#include "domain/chat/favorites/FavoriteMessageEntry.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/Text.h"
#include "domain/chat/messages/MessageBody.h"
#include "domain/chat/models/SystemMessageText.h"

namespace jorvex {
namespace {

std::optional<double> looseNumber(const Json& value)
{
    bool isNumber = false;
    const double number = value.text().toDouble(&isNumber);
    return isNumber && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// There is no default label, so the compiler can warn about an enumerator without a case. A value
// outside the list gets an empty tag.
QString kindTag(MessageItemType type)
{
    using enum MsgType;
    switch (type) {
    case text:
        return pickText("[文本消息]", "[文字訊息]", "[Text message]");
    case image:
        return localized("preview_photo");
    case video:
        return localized("preview_video");
    case audio:
        return pickText("[音频]", "[音訊]", "[Audio]");
    case voice:
        return localized("preview_voice");
    case file:
        return localized("preview_file");
    case sticker:
        return localized("preview_sticker");
    case gif:
        return QStringLiteral("[GIF]");
    case location:
        return localized("preview_location");
    case contact:
        return pickText("[名片]", "[名片]", "[Contact card]");
    case poll:
        return pickText("[投票]", "[投票]", "[Poll]");
    case system:
        return localized("preview_system_message");
    case call:
        return localized("preview_call");
    case redPacket:
        return localized("preview_red_packet");
    case transfer:
        return localized("preview_transfer");
    }
    return {};
}

} // namespace

// collectedAt is the moment of this copy, not of the message; the service sorts by it.
FavoriteMessageEntry FavoriteMessageEntry::fromMessage(const MessageItem& message, const QString& chatName)
{
    return {
        .messageId = message.id,
        .messageSeq = ifKnown(message.seq),
        .chatId = message.chatId,
        .chatName = chatName,
        .senderId = message.senderId,
        .senderName = message.senderName,
        .senderAvatar = message.senderAvatar,
        .messageType = message.typeName(),
        .content = message.content,
        .mediaUrl = message.mediaUrl,
        .thumbnail = message.thumbnail,
        .fileName = message.fileName,
        .mediaDuration = ifKnown(message.duration),
        .locationLatitude = message.latitude,
        .locationLongitude = message.longitude,
        .locationTitle = message.locationTitle,
        .locationAddress = message.address,
        .createdAt = message.createdAt,
        .collectedAt = Clock::now(),
    };
}

// An entry without a type is read as text, and a time that is missing or unreadable becomes the
// present moment.
FavoriteMessageEntry FavoriteMessageEntry::fromJson(const Json& json)
{
    return {
        .messageId = json["message_id"].text(),
        .messageSeq = json["message_seq"].looseInteger(),
        .chatId = json["chat_id"].text(),
        .chatName = json["chat_name"].text(),
        .senderId = json["sender_id"].text(),
        .senderName = json["sender_name"].text(),
        .senderAvatar = json["sender_avatar"].text(),
        .messageType = json["message_type"].text("text"),
        .content = json["content"].text(),
        .mediaUrl = json["media_url"].text(),
        .thumbnail = json["thumbnail"].text(),
        .fileName = json["file_name"].text(),
        .mediaDuration = json["media_duration"].looseInteger(),
        .locationLatitude = looseNumber(json["location_latitude"]),
        .locationLongitude = looseNumber(json["location_longitude"]),
        .locationTitle = json["location_title"].text(),
        .locationAddress = json["location_address"].text(),
        .createdAt = json["created_at"].tryTime().value_or(Clock::now()),
        .collectedAt = json["collected_at"].tryTime().value_or(Clock::now()),
    };
}

// Identity, chat, sender name, type, content and both times are written even when empty. The
// remaining fields appear only when they hold something, and fromJson reads their absence back as
// empty.
OrderedJson FavoriteMessageEntry::toJson() const
{
    OrderedJson json;
    const auto addText = [&](const char* key, const QString& text) {
        if (!text.isEmpty())
            json.add(key, text);
    };
    json.add("message_id", messageId);
    if (messageSeq)
        json.add("message_seq", *messageSeq);
    json.add("chat_id", chatId).add("chat_name", chatName);
    json.add("sender_id", senderId).add("sender_name", senderName);
    addText("sender_avatar", senderAvatar);
    json.add("message_type", messageType).add("content", content);
    addText("media_url", mediaUrl);
    addText("thumbnail", thumbnail);
    addText("file_name", fileName);
    if (mediaDuration)
        json.add("media_duration", *mediaDuration);
    // Tests whether a value is there, not the value itself, so a latitude of 0 on the equator is
    // still written.
    if (locationLatitude)
        json.addDecimal("location_latitude", *locationLatitude);
    if (locationLongitude)
        json.addDecimal("location_longitude", *locationLongitude);
    addText("location_title", locationTitle);
    addText("location_address", locationAddress);
    // The milliseconds must survive, because storageId can be built from createdAt and the list is
    // ordered by collectedAt. Cut to seconds, "time:1700000000123" would come back as
    // "time:1700000000000", a different entry.
    json.add("created_at", createdAt.toString(Qt::ISODateWithMs));
    json.add("collected_at", collectedAt.toString(Qt::ISODateWithMs));
    return json;
}

// Tries message id, sequence number, creation time and preview in that order. The prefixes keep
// the sources apart: message id 17 gives "msg:17", sequence number 17 gives "seq:17". Changing a
// prefix or the order would give entries new identities.
QString FavoriteMessageEntry::storageId() const
{
    if (const auto id = messageId.trimmed(); !id.isEmpty())
        return "msg:" + id;
    // An empty optional compares less than any number, so this one test rejects absent, zero and
    // negative values and makes the dereference valid.
    if (messageSeq > 0)
        return "seq:" + QString::number(*messageSeq);
    // A time at or before the epoch counts as unknown.
    if (createdAt.toMSecsSinceEpoch() > 0)
        return "time:" + QString::number(createdAt.toMSecsSinceEpoch());
    if (const auto preview = previewText().trimmed(); !preview.isEmpty())
        return "preview:" + QString::number(qHash(preview));
    return "fallback:" + senderId.trimmed() + '_' + QString::number(collectedAt.toMSecsSinceEpoch());
}

// Sequence numbers and times can repeat between chats, so the chat goes in front: chat "c1" with
// message "42" gives "c1::msg:42". Without a chat id the storage id stands alone.
QString FavoriteMessageEntry::dedupeKey() const
{
    const auto chat = chatId.trimmed();
    return chat.isEmpty() ? storageId() : chat + "::" + storageId();
}

// Types with text of their own show it and use the tag when it is blank; those under the default
// label show only the tag.
QString FavoriteMessageEntry::previewText() const
{
    const auto tag = kindTag(type());
    switch (type()) {
    case MessageItemType::text:
    case MessageItemType::image:
    case MessageItemType::voice:
    case MessageItemType::contact:
        return firstNonBlank({content, tag});
    case MessageItemType::file:
        // The outer trim removes the space that is left over when there is no file name.
        return QString(tag + ' ' + fileName.trimmed()).trimmed();
    case MessageItemType::location:
        return firstNonBlank({locationTitle, locationAddress, tag});
    case MessageItemType::system:
        return content.trimmed().isEmpty() ? tag : resolveSystemMessageText(content.trimmed());
    default:
        return tag;
    }
}

// Both coordinates must be present; 0 is a valid value for either.
bool FavoriteMessageEntry::canOpenLocation() const
{
    return type() == MessageItemType::location && locationLatitude && locationLongitude;
}

bool FavoriteMessageEntry::isPhoto() const
{
    return type() == MessageItemType::image || type() == MessageItemType::gif;
}

} // namespace jorvex
