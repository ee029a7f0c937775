/*
 * Converts between the body of a message on the wire and the MessageItem that the app works with.
 * applyBody() sets the item's type and then fills the fields that belong to it; bodyOf() goes the
 * other way and gives nothing for an item that cannot be sent in its present state. Both
 * directions must agree on which field holds what, so a new kind of message needs a case in each.
 */
#include "domain/chat/messages/MessageBody.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiConfig.h"
#include "core/services/media/upload/ChatVideoUpload.h"
#include "core/utils/Text.h"

#include <QFileInfo>

namespace jorvex {
namespace {

// A GIF travels as an image, and only its MIME type tells the two apart. Parameters and letter
// case are ignored: "image/GIF; a=1" is cut to "image/GIF" and compared as "image/gif". Wire types
// without a case become text.
MessageItemType kindOf(const MessageBody& body)
{
    switch (body.type) {
    case WireType::image: {
        const auto mimeType = body.content.media.value_or(MediaInfo()).mimeType.section(';', 0, 0);
        return mimeType.trimmed().toLower() == "image/gif" ? MessageItemType::gif : MessageItemType::image;
    }
    case WireType::video:
        return MessageItemType::video;
    case WireType::voice:
        return MessageItemType::voice;
    case WireType::file:
        return MessageItemType::file;
    case WireType::location:
        return MessageItemType::location;
    case WireType::contact:
        return MessageItemType::contact;
    case WireType::call:
        return MessageItemType::call;
    case WireType::redPacket:
        return MessageItemType::redPacket;
    case WireType::transfer:
        return MessageItemType::transfer;
    case WireType::system:
        return MessageItemType::system;
    default:
        return MessageItemType::text;
    }
}

// Reads the item's type to treat GIFs and videos differently, so applyBody() has to set the type
// first.
void applyMedia(MessageItem& item, const MediaInfo& media)
{
    item.mediaUrl = ApiConfig::getMediaUrl(media.url);
    item.mediaSize = media.size;
    // What the body leaves out stays: a video whose cover did not reach the server keeps its local one.
    if (item.type != MessageItemType::gif && !media.thumbnail.isEmpty())
        item.thumbnail = ApiConfig::getMediaUrl(media.thumbnail);
    item.mediaWidth = media.width.value_or(item.mediaWidth);
    item.mediaHeight = media.height.value_or(item.mediaHeight);
    if (item.type == MessageItemType::video)
        item.duration = media.duration.value_or(item.duration);
}

void applyVoice(MessageItem& item, const VoiceInfo& voice)
{
    item.mediaUrl = ApiConfig::getMediaUrl(voice.url);
    item.duration = voice.duration;
    item.mediaSize = voice.size;
    // Replaces the text that applyBody() has just put there. attachmentBodyOf() sends the content
    // of a voice message back as its transcript.
    item.content = voice.transcript;
}

void applyFile(MessageItem& item, const FileInfo& file)
{
    item.mediaUrl = ApiConfig::getMediaUrl(file.url);
    item.fileName = file.name;
    item.mediaSize = file.size;
}

void applyLocation(MessageItem& item, const LocationInfo& place)
{
    item.latitude = place.latitude;
    item.longitude = place.longitude;
    item.locationTitle = place.title;
    item.address = place.address;
    // The label is for display: bodyOf() builds the location from the title and address, so a
    // label that fell back to the localized word never goes out as either.
    item.content = locationLabel(place);
}

void applyCard(MessageItem& item, const ContactCardInfo& card)
{
    // bodyOf() sends a card only if it has both this name and the user id; a card that came
    // without a nickname cannot be sent on.
    item.content = item.contactName = card.nickname;
    item.contactUserId = card.userId;
    item.contactAvatar = card.avatar;
    item.contactUsername = card.username;
    item.contactNicknameColor = card.nicknameColor;
    item.contactEmojiAvatar = card.emojiAvatar;
    item.contactPremiumType = card.premiumType;
}

QString imageMime(const MessageItem& item)
{
    if (item.isGif())
        return "image/gif";
    // Only the path of the address is examined, so "/a/b.png?v=2" still gives "image/png". An
    // unknown ending, or one that is no image, falls back to JPEG.
    const auto mimeType = attachmentMimeType(QUrl(item.mediaUrl).path());
    return mimeType.startsWith("image/") ? mimeType : "image/jpeg";
}

MediaInfo mediaOf(const MessageItem& item, const QString& address, const QString& mimeType)
{
    // A GIF is sent without a thumbnail, just as applyMedia() takes none for it.
    return {.url = address,
            .thumbnail = item.isGif() ? QString() : remoteVideoAsset(item.thumbnail),
            .width = ifKnown(item.mediaWidth),
            .height = ifKnown(item.mediaHeight),
            .duration = ifKnown(item.duration),
            .size = item.mediaSize,
            .mimeType = mimeType};
}

// Gives nothing when no remote address results from the item's media address. Calls, red packets,
// transfers and system lines have no case and give nothing either, unless bodyOf() has already
// turned them into text as unconfirmed payments.
std::optional<MessageBody> attachmentBodyOf(const MessageItem& item)
{
    const auto address = remoteVideoAsset(item.mediaUrl);
    if (address.isEmpty())
        return std::nullopt;
    switch (item.type) {
    case MessageItemType::image:
    case MessageItemType::gif:
        return imageBody(item.content, mediaOf(item, address, imageMime(item)));
    case MessageItemType::video:
        return MessageBody{WireType::video, {.media = mediaOf(item, address, videoMime(address))}};
    case MessageItemType::voice:
        return MessageBody{WireType::voice,
                           {.voice = VoiceInfo{address, item.duration, item.mediaSize, item.content}}};
    case MessageItemType::file: {
        // The substitute name has no extension, so its MIME type becomes
        // "application/octet-stream".
        const auto name = item.fileName.isEmpty() ? QStringLiteral("file") : item.fileName;
        return MessageBody{WireType::file,
                           {.file = FileInfo{address, name, item.mediaSize, attachmentMimeType(name)}}};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// If the part that belongs to the type is missing, only the type and the content change, and the
// item's other fields keep their former values.
void applyBody(MessageItem& item, const MessageBody& body)
{
    const auto& [type, content] = body;
    // Has to come before applyMedia(), which depends on the new type.
    item.type = kindOf(body);
    item.content = content.text.value_or(QString());
    // Tests the wire type and not the item's, so GIFs are covered by the image case.
    if ((type == WireType::image || type == WireType::video) && content.media)
        applyMedia(item, *content.media);
    else if (type == WireType::voice && content.voice)
        applyVoice(item, *content.voice);
    else if (type == WireType::file && content.file)
        applyFile(item, *content.file);
    else if (type == WireType::location && content.location)
        applyLocation(item, *content.location);
    else if (type == WireType::contact && content.contact)
        applyCard(item, *content.contact);
}

std::optional<MessageBody> bodyOf(const MessageItem& item)
{
    if (item.isPlaceholder)
        return std::nullopt;
    // Stands before the cases by type, so an unconfirmed payment goes out as plain text whatever
    // its type.
    if (item.type == MessageItemType::text || item.isUnconfirmedPayment)
        return MessageBody{WireType::text, {.text = item.content}};
    // A location without coordinates falls through to attachmentBodyOf(), which has no case for
    // it, so it gives no body. The same happens to a contact that lacks its id or name.
    if (item.type == MessageItemType::location && item.hasCoordinates()) {
        return MessageBody{
            WireType::location,
            {.location = LocationInfo{*item.latitude, *item.longitude, item.locationTitle, item.address}}};
    }
    if (item.type == MessageItemType::contact && !item.contactUserId.isEmpty() &&
        !item.contactName.isEmpty()) {
        return MessageBody{WireType::contact,
                           {.contact = ContactCardInfo{.userId = item.contactUserId,
                                                       .nickname = item.contactName,
                                                       .username = item.contactUsername,
                                                       .avatar = item.contactAvatar,
                                                       .nicknameColor = item.contactNicknameColor,
                                                       .emojiAvatar = item.contactEmojiAvatar,
                                                       .premiumType = item.contactPremiumType}}};
    }
    return attachmentBodyOf(item);
}

MessageBody imageBody(const QString& caption, const MediaInfo& media)
{
    // An empty caption is left out instead of being sent as empty text. applyBody() turns the
    // missing text back into an empty string, so the item looks the same after the round trip.
    return {WireType::image,
            {.text = caption.isEmpty() ? std::nullopt : std::optional(caption), .media = media}};
}

std::optional<ReplyInfo> wireQuote(const MessageQuote& quote)
{
    if (quote.isEmpty())
        return std::nullopt;
    return ReplyInfo{.msgId = quote.msgId, .senderName = quote.senderName, .content = quote.content};
}

QString attachmentMimeType(const QString& fileName)
{
    static const QHash<QString, QString> byExtension{
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"heic", "image/heic"},
        {"mp4", "video/mp4"},
        {"mov", "video/quicktime"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/msword"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.ms-excel"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.ms-powerpoint"},
        {"zip", "application/zip"},
        {"rar", "application/x-rar-compressed"},
    };
    // Only what follows the last dot counts, in any letter case: "Report.v2.PDF" has the suffix
    // "PDF" and gives "application/pdf". A name without a dot gets the general type.
    return byExtension.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
}

QString locationLabel(const LocationInfo& place)
{
    return firstNonBlank({place.title, place.address, localized("location")});
}

bool canForwardPreviewMedia(const MessageItem& item)
{
    const bool isMedia = item.type == MessageItemType::image || item.type == MessageItemType::gif ||
                         item.type == MessageItemType::video;
    // One of the three marks is enough: a burnAfterSeconds of 5 rules the item out even when both
    // flags are false.
    const bool burns = item.burnAfterRead || item.burnLocked || item.burnAfterSeconds > 0;
    // Besides being of the right kind, the item must be confirmed, not deleted, and have a media
    // address that yields a remote one.
    return isMedia && !burns && !item.isDeleted && item.isConfirmed() &&
           !remoteVideoAsset(item.mediaUrl.trimmed()).isEmpty();
}

} // namespace jorvex
