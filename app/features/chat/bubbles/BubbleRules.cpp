/*
 * Decides which view draws a message and derives the texts, colours and map addresses that the
 * views show. The choice goes from a locked message to the message type, and what has no view of
 * its own ends in textViewOf(), which tells large emoji and countdowns from plain text. The
 * functions keep no state between calls, so a result follows from the arguments, the language and
 * the build settings.
 */
#include "features/chat/bubbles/BubbleRules.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/Page.h"
#include "core/utils/BuildInfo.h"
#include "core/utils/Text.h"
#include "domain/chat/list/ChatPreview.h"
#include "domain/chat/models/ChatCountdown.h"
#include "features/chat/bubbles/frame/MessageEmojiRules.h"

#include <QColor>

namespace jorvex {
namespace {

// The two palettes are read with the same index, so they need the same length and matching order
// for a sender to keep a related colour in both themes.
constexpr std::array<QRgb, 6> darkHeadings{0x8AC0FA, 0x78D8AF, 0xF1BD79, 0xF59AC7, 0xC6AEFF, 0x81D7E7};
constexpr std::array<QRgb, 6> lightHeadings{0x2461A3, 0x147452, 0x8F5416, 0x99406C, 0x6351A0, 0x116C7F};
/// More than one line of the widest bubble shows.
constexpr int maxQuotedLength = 300;
const QString textView = "Jorvex.Bubbles/TextBubble";
const QString imageView = "Jorvex.Attachments/ImageBubble";
const QString videoView = "Jorvex.Attachments/VideoBubble";
const QString stickerView = "Jorvex.Attachments/StickerBubble";
const QString fileView = "Jorvex.Attachments/FileBubble";
const QString voiceView = "Jorvex.Attachments/VoiceBubble";

QString textViewOf(const MessageItem& message)
{
    if (!detectPureEmoji(message.content).isEmpty())
        return "Jorvex.Bubbles/EmojiBubble";
    // Only a live text message may count down. An unconfirmed payment also comes through here, but
    // its type keeps it out.
    const bool counts = message.type == MessageItemType::text && !message.isDeleted && !message.isUnsent() &&
                        ChatCountdown::tryParse(message.content);
    return counts ? "Jorvex.Bubbles/CountdownBubble" : textView;
}

} // namespace

QString bubbleViewOf(const MessageItem& message)
{
    // Checked before the type, so a locked incoming message gets this view whatever it holds.
    if (!message.isOutgoing && message.burnAfterRead && message.burnLocked)
        return "Jorvex.Bubbles/BurnLockedBubble";
    switch (message.type) {
    case MessageItemType::image:
    case MessageItemType::gif:
        // isGif() decides for both types, so a message typed as an image can still get the GIF
        // view.
        return message.isGif() ? "Jorvex.Attachments/GifBubble" : imageView;
    case MessageItemType::sticker:
        return stickerView;
    case MessageItemType::video:
        return videoView;
    case MessageItemType::voice:
        return voiceView;
    case MessageItemType::file:
        return fileView;
    case MessageItemType::location:
        return "Jorvex.Bubbles/LocationBubble";
    case MessageItemType::contact:
        return "Jorvex.Bubbles/ContactCardBubble";
    case MessageItemType::call:
        return "Jorvex.Bubbles/CallBubble";
    case MessageItemType::redPacket:
        return message.isUnconfirmedPayment ? textViewOf(message) : "Jorvex.ChatWallet/RedPacketBubble";
    case MessageItemType::transfer:
        return message.isUnconfirmedPayment ? textViewOf(message) : "Jorvex.ChatWallet/TransferBubble";
    default:
        return textViewOf(message);
    }
}

QUrl BubbleRules::viewOf(const MessageItem& message)
{
    return viewUrl(bubbleViewOf(message));
}

bool BubbleRules::canBeHandedOn(const QUrl& view)
{
    // Built from the same constants that bubbleViewOf() returns, so the names cannot drift apart.
    // A view added here must drop what it holds for the old message in the way the header
    // describes.
    static const std::array views{
        viewUrl(textView),    viewUrl(imageView), viewUrl(videoView),
        viewUrl(stickerView), viewUrl(fileView),  viewUrl(voiceView),
    };
    return std::ranges::find(views, view) != views.end();
}

QString BubbleRules::textOf(const MessageItem& message, int)
{
    const bool isRedPacket = message.type == MessageItemType::redPacket;
    // Just confirmed red packets and transfers have their content turned into a preview; the rest
    // is shown as it stands.
    if (message.isUnconfirmedPayment || (!isRedPacket && message.type != MessageItemType::transfer))
        return message.content;
    return normalizeChatPreview(message.content, isRedPacket ? WireType::redPacket : WireType::transfer, {})
        .text;
}

QStringList BubbleRules::largeEmoji(const QString& text)
{
    return detectPureEmoji(text);
}

QString BubbleRules::quotedText(const QString& content, int)
{
    const auto caption = gifDisplayCaption(content);
    if (caption.isEmpty() && isCountdownGif(content))
        return pickText("[倒计时动图]", "[倒數動圖]", "[Countdown GIF]");
    // Cut first, so that a very long message is not processed whole. Line breaks and runs of
    // spaces then shrink to single spaces, which can leave fewer than 300 units.
    return caption.left(maxQuotedLength).simplified();
}

CallRecord BubbleRules::callRecord(const MessageItem& message, int)
{
    return parseCallContent(message.content, message.isOutgoing);
}

QVariantList BubbleRules::reactionGroups(const MessageItem& message)
{
    // QHash keeps no order, so the list remembers it: a thumb, a heart and a thumb give thumb 2,
    // heart 1.
    QStringList order;
    QHash<QString, int> counts;
    for (const auto& reaction : message.reactions) {
        if (++counts[reaction.emoji] == 1)
            order.append(reaction.emoji);
    }
    QVariantList groups;
    for (const auto& emoji : order)
        groups.append(QVariantMap{{"emoji", emoji}, {"count", counts[emoji]}});
    return groups;
}

QColor BubbleRules::headingColor(const QString& senderId, bool dark)
{
    const auto& palette = dark ? darkHeadings : lightHeadings;
    // The checksum depends on the id alone, so a sender keeps the colour across restarts. A
    // checksum of 20 gives 20 % 6 = 2, the third entry.
    return QColor(palette.at(qChecksum(senderId.toUtf8()) % palette.size()));
}

QString BubbleRules::coordinates(const MessageItem& place, const QString& separator)
{
    if (!place.hasCoordinates())
        return {};
    // QString::number() writes a decimal point in each locale, so a comma as separator stays
    // unambiguous: 31.2 and 121.5 give "31.200000,121.500000".
    return QString::number(*place.latitude, 'f', 6) + separator + QString::number(*place.longitude, 'f', 6);
}

QString BubbleRules::mapPicture(const MessageItem& place)
{
    if (!place.hasCoordinates())
        return {};
    // One arg() call fills both places marked %1, so the map is centred on its own marker.
    return buildInfo::mapOrigin() +
           QStringLiteral(
               "/staticmap.php?center=%1&zoom=15&size=800x360&maptype=mapnik&markers=%1,red-pushpin")
               .arg(coordinates(place, ","));
}

QString BubbleRules::mapPage(const MessageItem& place)
{
    return place.hasCoordinates() ? buildInfo::mapOrigin() + "/?q=" + coordinates(place, ",") : QString();
}

QString BubbleRules::placeTitle(const MessageItem& place, int)
{
    // A row read from the store has the whole place as JSON for its content.
    const auto content = place.content.startsWith('{') ? place.address : place.content;
    return firstNonBlank({place.locationTitle, content, localized("location")});
}

} // namespace jorvex
