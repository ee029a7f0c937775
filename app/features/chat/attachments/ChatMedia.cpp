/*
 * Decides for a chat message which media reference to use, how large its bubble is and which
 * viewer opens it. source() and preview() choose between the media address and the thumbnail, and
 * the warming and opening steps build on them. isBrowsable() is the shared gate: it limits what is
 * fetched ahead and what the paging viewer may take. Nothing is stored between calls.
 */
#include "features/chat/attachments/ChatMedia.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/media/video/MediaVideo.h"
#include "domain/chat/models/ChatCountdown.h"
#include "shared/attachments/AttachmentService.h"
#include "shared/viewer/Viewers.h"

namespace jorvex {
namespace {

bool isVideo(const MessageItem& message)
{
    return message.type == MessageItemType::video;
}

bool isPicture(const MessageItem& message)
{
    return message.type == MessageItemType::image || message.type == MessageItemType::gif;
}

MediaReference referenceIn(const MessageItem& message, const QString& text)
{
    return message.isOutgoing ? MediaReference::own(text) : MediaReference::remote(text.trimmed());
}

} // namespace

MediaReference ChatMedia::source(const MessageItem& message)
{
    const auto media = referenceIn(message, message.mediaUrl);
    // Only pictures fall back to the thumbnail. A video without an address gives an empty
    // reference, because its thumbnail is not the video.
    return media.isEmpty() && isPicture(message) ? referenceIn(message, message.thumbnail) : media;
}

MediaReference ChatMedia::preview(const MessageItem& message)
{
    const auto thumbnail = referenceIn(message, message.thumbnail);
    // A video without a cover stays without a preview, as its source is not a picture to shrink.
    return thumbnail.isEmpty() && !isVideo(message) ? source(message).variant(thumbnailVariantWidth)
                                                    : thumbnail;
}

bool ChatMedia::isBrowsable(const MessageItem& message)
{
    // Asks for the media address itself, so a picture that has only a thumbnail is not browsable,
    // though open() can still show it alone.
    return (isPicture(message) || isVideo(message)) && !message.isDeleted && !message.burnAfterRead &&
           !message.burnLocked && message.burnAfterSeconds < 1 && !message.mediaUrl.trimmed().isEmpty();
}

bool ChatMedia::isCountdownGif(const MessageItem& message)
{
    // The qualifier is needed because this member hides the free function of the same name.
    return jorvex::isCountdownGif(message.content);
}

QString ChatMedia::caption(const MessageItem& message)
{
    static const QStringList standIns{"[图片]", "[GIF]"};
    const auto text = message.isDeleted ? QString() : gifDisplayCaption(message.content).trimmed();
    // The placeholder texts are dropped for GIF messages only; in another message the same text
    // stays as its caption.
    return message.isGif() && standIns.contains(text) ? QString() : text;
}

QSizeF ChatMedia::boxSize(qreal screenWidth, qreal ratio, bool allowsStrip)
{
    if (allowsStrip && ratio < 0.5)
        return {88, 222};
    const auto base = std::round(std::clamp(0.44 * screenWidth, 146.0, 200.0));
    // On a 400 wide screen base is 176: ratio 1.5 gives 176 by 117, while ratio 0.5 would be 88
    // wide and is raised to 100. A ratio of 4 is treated as 2.
    ratio = std::clamp(ratio, 0.5, 2.0);
    return ratio >= 1 ? QSizeF(base, std::max(std::round(base / ratio), 88.0))
                      : QSizeF(std::max(std::round(base * ratio), 100.0), base);
}

QString ChatMedia::formatDuration(qint64 milliseconds)
{
    // Rounds before splitting into minutes, so 59500 gives "1:00" and not "0:60". Negative input
    // counts as zero, and an hour reads "60:00".
    const auto seconds = qRound64(double(std::max<qint64>(milliseconds, 0)) / 1000);
    return QString::asprintf("%lld:%02lld", seconds / 60, seconds % 60);
}

QString ChatMedia::formatFileSize(qint64 bytes)
{
    return jorvex::formatFileSize(bytes);
}

void ChatMedia::warm(const MessageItem& message)
{
    if (!isBrowsable(message) || message.isGif())
        return;
    if (isVideo(message))
        prepareMediaVideo(source(message));
    else
        preloadPicture(source(message).variant(fullVariantWidth));
}

void ChatMedia::open(const MessageItem& message, bool pages)
{
    const auto media = source(message);
    const QVariantMap arguments{{"message", QVariant::fromValue(message)}};
    // A video without a source opens nothing and says nothing; the notice is worded for pictures.
    if (media.isEmpty() || (message.isGif() && (message.isDeleted || message.isUnsent()))) {
        if (!isVideo(message))
            AppSnackBar::plain(pickText("图片暂时无法预览", "圖片暫時無法預覽", "Image not available yet"));
    } else if (pages && isBrowsable(message)) {
        appRouterProvider().show(popupPage("Jorvex.ChatViewer/ConversationMediaViewer", arguments));
    } else if (isVideo(message)) {
        Viewers::showVideo(QVariant::fromValue(media), QVariant::fromValue(preview(message)),
                           message.mediaSize, isBrowsable(message), true);
    } else {
        appRouterProvider().show(popupPage("Jorvex.ChatViewer/ImagePreviewPage", arguments));
    }
}

// Takes its arguments by value because the caller may not wait, and they must outlive the
// suspension. Local sources and recently decoded pictures are skipped.
Task<> preloadPicture(MediaReference source, DecodeBounds bounds)
{
    const MediaImage image{.source = source,
                           .bounds = bounds,
                           .session = source.isPrivate() ? MediaSession::current() : nullptr};
    try {
        if (source.isRemote() && !recentlyDecoded(image))
            co_await loadMediaImage(image);
    } catch (const MediaError&) {
        // Whoever shows the picture will meet the failure again, and tell it.
    }
}

} // namespace jorvex
