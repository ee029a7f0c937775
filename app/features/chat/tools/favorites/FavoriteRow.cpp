/*
 * Turns a stored favourite into the plain strings and flags of a list row. An entry becomes a
 * photo, a location or, failing both, something to copy, and that choice settles which optional
 * fields are filled and which action the row offers. The page that opens favourites uses the same
 * photo source and coordinates, so a change here also changes what opens.
 */
#include "features/chat/tools/favorites/FavoriteRow.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/services/media/MediaReference.h"
#include "core/utils/BuildInfo.h"

namespace jorvex {
namespace {

// Fixed notation keeps small values free of an exponent: 31.2 gives "31.200000" and 0.00001 gives
// "0.000010". The decimal mark is a point in every locale, as the map address needs.
QString sixDecimals(double value)
{
    return QString::number(value, 'f', 6);
}

} // namespace

QString favoritePhotoSource(const FavoriteMessageEntry& entry)
{
    // A media address of blanks counts as none, and the result is trimmed either way.
    return entry.mediaUrl.trimmed().isEmpty() ? entry.thumbnail.trimmed() : entry.mediaUrl.trimmed();
}

QString favoriteTypeIcon(MessageItemType type)
{
    switch (type) {
    case MsgType::text:
        return "chat_bubble";
    case MsgType::image:
        return "image";
    case MsgType::video:
        return "videocam";
    case MsgType::audio:
        return "equalizer";
    case MsgType::voice:
        return "mic";
    case MsgType::file:
        return "insert_drive_file";
    case MsgType::sticker:
    case MsgType::gif:
        return "emoji_emotions";
    case MsgType::location:
        return "location_on";
    case MsgType::contact:
        return "contact_page";
    case MsgType::poll:
        return "poll";
    case MsgType::system:
        return "info";
    case MsgType::call:
        return "phone";
    case MsgType::redPacket:
        return "card_giftcard";
    case MsgType::transfer:
        return "swap_horiz";
    }
    // A value that matches no case gets the same bubble as text.
    return "chat_bubble";
}

FavoriteRow FavoriteRow::from(const FavoriteMessageEntry& entry)
{
    FavoriteRow row{.key = entry.chatId + '_' + entry.messageId,
                    .chatName = entry.chatName.trimmed().isEmpty()
                                    ? pickText("未命名会话", "未命名會話", "Unnamed Chat")
                                    : entry.chatName,
                    .sender = entry.senderName,
                    .preview = entry.previewText(),
                    .collected = entry.collectedAt.toLocalTime().toString(QStringLiteral("MM-dd HH:mm")),
                    .icon = favoriteTypeIcon(entry.type()),
                    .isPhoto = entry.isPhoto(),
                    .isLocation = entry.canOpenLocation()};
    // Photo is tested before location, in the same order as when a favourite is opened, so the
    // action shown is the one that runs.
    if (row.isPhoto) {
        row.photo = favoritePhotoSource(entry);
        // A variant is derived only when the entry has no thumbnail. If only the thumbnail is set,
        // photo and photoThumbnail are the same string.
        row.photoThumbnail = entry.thumbnail.trimmed().isEmpty() ? mediaImageVariant(row.photo, 480)
                                                                 : entry.thumbnail.trimmed();
        row.actionIcon = "zoom_in";
        row.actionTip = pickText("查看图片", "查看圖片", "View photo");
    } else if (row.isLocation) {
        // Both values are dereferenced unchecked: canOpenLocation must be true only when both are
        // set.
        const auto latitude = sixDecimals(*entry.locationLatitude);
        const auto longitude = sixDecimals(*entry.locationLongitude);
        row.coordinates = latitude + ", " + longitude;
        // Each placeholder occurs twice, so the centre and the pin are the same point, such as
        // 31.200000,121.500000.
        row.map =
            buildInfo::mapOrigin() +
            QStringLiteral(
                "/staticmap.php?center=%1,%2&zoom=15&size=800x360&maptype=mapnik&markers=%1,%2,red-pushpin")
                .arg(latitude, longitude);
        row.actionIcon = "map";
        row.actionTip = pickText("打开位置", "打開位置", "Open Location");
    } else {
        row.actionIcon = "content_copy";
        row.actionTip = localized("copy");
    }
    return row;
}

} // namespace jorvex
