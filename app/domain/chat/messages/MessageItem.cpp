/*
 * Converts messages between three forms: what the server sends, the displayed row, and the stored
 * record. Both ways into a row end with the check for wallet records posing as texts, and the way
 * into the store turns such a row back into a text, so the mark is worked out anew on each load. A
 * location travels through the store as JSON inside the content. The rest gives QML the names of
 * kinds and statuses and keeps progress and failure text in step with the status.
 */
#include "domain/chat/messages/MessageItem.h"

#include "domain/chat/messages/MessageBody.h"
#include "domain/chat/models/ChatCountdown.h"
#include "domain/chat/models/GifTimeline.h"

namespace jorvex {
namespace {

// Indexed by the numeric value of the kind, so the order here must be the order of the members of
// MsgType. A kind inserted in only one of the two would shift every name after it.
constexpr std::array typeNames{"text", "image",   "video", "audio",     "voice",
                               "file", "sticker", "gif",   "location",  "contact",
                               "poll", "system",  "call",  "redPacket", "transfer"};
constexpr std::array statusNames{"sending", "sent", "delivered", "read", "failed"};

// Yields only sent, delivered or read. Any value from statusRead upwards counts as read, and a
// value that matches neither test counts as sent, so sending and failed arise only on the client.
MessageStatus statusOfWire(int status)
{
    if (status >= Message::statusRead)
        return MessageStatus::read;
    return status == Message::statusDelivered ? MessageStatus::delivered : MessageStatus::sent;
}

/// Older servers deliver wallet records as texts. Such a row shows as what it claims to be, but marked.
void repairWalletType(MessageItem& item)
{
    // The look at the first character spares ordinary texts a JSON parse.
    if (item.type != MessageItemType::text || !item.content.startsWith('{'))
        return;
    // A text that opens with a brace but is not JSON becomes an empty record, matches no key below
    // and stays a text.
    const auto record = Json::tryParse(item.content.toUtf8()).value_or(Json());
    // The first match wins: a record with total_amount is a red packet even if it also has
    // receiver_id and amount. A transfer needs both of its keys.
    if (record.has("total_amount") || record.has("red_packet_id"))
        item.type = MessageItemType::redPacket;
    else if (record.has("receiver_id") && record.has("amount"))
        item.type = MessageItemType::transfer;
    // Only a text gets this far, so any other kind here was set just above.
    item.isUnconfirmedPayment = item.type != MessageItemType::text;
}

QList<MessageReaction> storedReactions(const QString& text)
{
    if (text.isEmpty())
        return {};
    // A JsonError costs the row its reactions but not its place in the conversation.
    try {
        return Json::parse(text.toUtf8()).list(&MessageReaction::fromJson);
    } catch (const JsonError&) {
        return {};
    }
}

QString reactionsToStore(const QList<MessageReaction>& reactions)
{
    // No reactions are stored as an empty string rather than "[]", which storedReactions() takes
    // back without parsing.
    if (reactions.isEmpty())
        return {};
    QJsonArray array;
    for (const auto& reaction : reactions)
        array.append(reaction.toJson());
    return QString::fromUtf8(toJsonBytes(array));
}

// Accepts a JSON number or a number written as text: both 12.5 and "12.5" give 12.5, while "abc"
// or an empty text gives nothing.
std::optional<double> coordinate(const Json& value)
{
    if (value.isNumber())
        return value.number();
    bool isNumber = false;
    const double parsed = value.text().toDouble(&isNumber);
    return isNumber ? std::optional(parsed) : std::nullopt;
}

// Title and address are taken only when both coordinates could be read. If the longitude is
// missing, the latitude stays set, so callers should ask hasCoordinates() and not test one of the
// two.
void readStoredLocation(MessageItem& item)
{
    const auto place = Json::tryParse(item.content.toUtf8()).value_or(Json());
    item.latitude = coordinate(place["latitude"]);
    if (item.latitude)
        item.longitude = coordinate(place["longitude"]);
    if (item.longitude) {
        item.locationTitle = place["title"].text();
        item.address = place["address"].text();
    }
}

QString locationToStore(const MessageItem& item)
{
    // An unknown coordinate is written as null, which coordinate() does not take for a number, so
    // it does not come back as 0.
    QJsonObject place{{"latitude", item.latitude ? QJsonValue(*item.latitude) : QJsonValue()},
                      {"longitude", item.longitude ? QJsonValue(*item.longitude) : QJsonValue()}};
    if (!item.locationTitle.isEmpty())
        place["title"] = item.locationTitle;
    if (!item.address.isEmpty())
        place["address"] = item.address;
    return QString::fromUtf8(toJsonBytes(place));
}

/// Copies the fields that a displayed and a stored message hold alike, in either direction.
template <class To, class From>
To withSharedFields(const From& from)
{
    // This works by equal member names on both sides. A field added to both types must be added
    // here too, or it is silently lost when saving and when loading. Fields that differ in name or
    // form are left to the two callers.
    To to;
    to.id = from.id;
    to.chatId = from.chatId;
    to.seq = from.seq;
    to.type = from.type;
    to.status = from.status;
    to.content = from.content;
    to.createdAt = from.createdAt;
    to.editedAt = from.editedAt;
    to.isOutgoing = from.isOutgoing;
    to.isRead = from.isRead;
    to.isDeleted = from.isDeleted;
    to.burnAfterRead = from.burnAfterRead;
    to.burnAfterSeconds = int(from.burnAfterSeconds);
    to.senderId = from.senderId;
    to.senderName = from.senderName;
    to.senderAvatar = from.senderAvatar;
    to.senderEmojiAvatar = from.senderEmojiAvatar;
    to.senderNicknameColor = from.senderNicknameColor;
    to.thumbnail = from.thumbnail;
    to.fileName = from.fileName;
    to.contactUserId = from.contactUserId;
    to.contactName = from.contactName;
    to.contactAvatar = from.contactAvatar;
    to.contactUsername = from.contactUsername;
    return to;
}

} // namespace

MessageReaction MessageReaction::fromJson(const Json& json)
{
    // The result is dropped; the call is there to reject a value that is not an object.
    json.object();
    const auto time = QDateTime::fromString(json["created_at"].string(), Qt::ISODateWithMs);
    // An unreadable time does not reject the reaction; the current time takes its place.
    return {json["emoji"].string(), json["user_id"].string(), json["user_name"].string(),
            time.isValid() ? time : Clock::now()};
}

QJsonObject MessageReaction::toJson() const
{
    return {{"emoji", emoji},
            {"user_id", userId},
            {"user_name", userName},
            {"created_at", createdAt.toString(Qt::ISODateWithMs)}};
}

MessageItem MessageItem::fromApiMessage(const Message& message, const QString& currentUserId)
{
    MessageItem item;
    item.key = item.id = message.msgId;
    item.chatId = message.chatId;
    item.seq = message.seq;
    item.status = statusOfWire(message.status);
    item.createdAt = message.createdAt;
    item.editedAt = message.editedAt;
    item.isOutgoing = message.senderId == currentUserId;
    // Derived from the status, which must therefore be set by now.
    item.isRead = item.status == MessageStatus::read;
    item.isEdited = message.isEdited;
    item.isDeleted = message.isRevoked;
    item.isPlaceholder = message.isPlaceholder;
    item.revokedBy = message.revokedBy;
    if (const auto& quote = message.replyTo)
        item.replyTo = {quote->msgId, quote->senderName, quote->content};
    item.mentions = message.mentions;
    for (const auto& reaction : message.reactions)
        item.reactions.append({reaction.emoji, reaction.userId, reaction.userName, reaction.createdAt});
    item.senderId = message.senderId;
    item.senderName = message.senderName;
    item.senderAvatar = message.senderAvatar;
    item.senderNicknameColor = message.senderNicknameColor;
    item.senderPremiumType = message.senderPremiumType;
    item.senderEmojiAvatar = message.senderEmojiAvatar;
    item.burnAfterRead = message.burnAfterRead;
    item.burnAfterSeconds = message.burnAfterSeconds;
    // Sets the kind and content that repairWalletType() examines, so it has to come before that
    // call.
    applyBody(item, {message.type, message.content});
    repairWalletType(item);
    return item;
}

MessageItem MessageItem::fromMessageModel(const MessageModel& model)
{
    auto item = withSharedFields<MessageItem>(model);
    item.key = model.id;
    // Derived from the edit time, as revocation and editing reach this row through the shared
    // fields.
    item.isEdited = model.editedAt.isValid();
    item.mediaUrl = model.remoteUrl;
    // Undoes ifKnown(): an unknown width is 0 in the row, nothing in the record, and 0 again here.
    item.mediaWidth = model.mediaWidth.value_or(0);
    item.mediaHeight = model.mediaHeight.value_or(0);
    item.mediaSize = model.mediaSize.value_or(0);
    item.duration = model.mediaDuration.value_or(0);
    item.reactions = storedReactions(model.reactions);
    if (!model.replyToId.isEmpty())
        item.replyTo = {.msgId = model.replyToId, .content = model.replyToPreview};
    // A revoked location is skipped here and in toMessageModel() alike, so its content passes
    // through both ways unchanged and is not read as coordinates.
    if (item.type == MessageItemType::location && !item.isDeleted)
        readStoredLocation(item);
    repairWalletType(item);
    return item;
}

// What is not copied here, such as the mentions, revokedBy and the sender's premium type, is empty
// again once the row is read back from the store.
MessageModel MessageItem::toMessageModel() const
{
    auto model = withSharedFields<MessageModel>(*this);
    model.remoteUrl = mediaUrl;
    model.mediaWidth = ifKnown(mediaWidth);
    model.mediaHeight = ifKnown(mediaHeight);
    model.mediaSize = ifKnown(mediaSize);
    model.mediaDuration = ifKnown(duration);
    model.reactions = reactionsToStore(reactions);
    model.replyToId = replyTo.msgId;
    model.replyToPreview = replyTo.content;
    if (type == MessageItemType::location && !isDeleted)
        model.content = locationToStore(*this);
    // Stored as the text that it is, so that it is recognised and marked again when read.
    if (isUnconfirmedPayment)
        model.type = MsgType::text;
    return model;
}

void MessageItem::setStatus(MessageStatus next)
{
    // Entering sending resets the progress, so a retry does not begin at the fraction that the
    // last attempt reached. A change to failed leaves videoFailure alone, so the text may be set
    // before or after this call.
    status = next;
    if (next == MessageStatus::sending)
        uploadProgress = noProgress;
    if (next != MessageStatus::failed)
        videoFailure.clear();
}

bool MessageItem::isGif() const
{
    // An image counts as well if its address or its caption gives it away, since a GIF may have
    // been sent as a plain picture.
    return type == MessageItemType::gif ||
           (type == MessageItemType::image && (isGifSource(mediaUrl) || isCountdownGif(content)));
}

QString MessageItem::typeName() const
{
    // at() throws for a value beyond the table instead of reading past its end.
    return QString::fromLatin1(typeNames.at(size_t(type)));
}

MessageItemType messageItemTypeFromName(const QString& name)
{
    const auto found = std::ranges::find_if(typeNames, [&](const char* each) { return name == each; });
    // The position in the table is the value of the kind: "video" is found at index 2 and gives
    // MessageItemType(2). The comparison is case-sensitive, so "redpacket" falls back to text.
    return found == typeNames.end() ? MessageItemType::text : MessageItemType(found - typeNames.begin());
}

QString MessageItem::statusName() const
{
    return QString::fromLatin1(statusNames.at(size_t(status)));
}

QVariantList MessageItem::reactionVariants() const
{
    QVariantList variants;
    for (const auto& reaction : reactions)
        variants.append(QVariant::fromValue(reaction));
    return variants;
}

} // namespace jorvex
