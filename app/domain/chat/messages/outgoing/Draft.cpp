/*
 * Builds the drafts that the outbox sends, one factory for each kind of content. Most fill in only
 * the row, from which the outbox later derives the body or uploads the media; a hosted picture
 * brings its body along. Pasted bytes are packed into a data address, so that they travel in the
 * same row field as a file path and the uploader can unpack them.
 */
#include "domain/chat/messages/outgoing/Draft.h"

#include "domain/chat/models/GifTimeline.h"

#include <QFileInfo>

namespace jorvex {
namespace {

// Shared by both directions: toAddress writes it and fromAddress cuts off its length.
constexpr QLatin1StringView inlineImagePrefix("data:image/");

Draft attachment(MessageItemType type, const QString& source, bool burnAfterRead)
{
    Draft draft;
    draft.row.type = type;
    draft.row.mediaUrl = source;
    draft.row.burnAfterRead = burnAfterRead;
    return draft;
}

} // namespace

// Expects the form that toAddress writes and does not check it. From "data:image/png;base64,..."
// the part before the semicolon loses its 11-character prefix and leaves "png"; what follows the
// first comma is decoded.
InlineImage InlineImage::fromAddress(const QString& address)
{
    return {address.section(';', 0, 0).mid(inlineImagePrefix.size()),
            QByteArray::fromBase64(QStringView(address).mid(address.indexOf(',') + 1).toLatin1())};
}

QString InlineImage::toAddress() const
{
    return inlineImagePrefix + extension + ";base64," + QString::fromLatin1(bytes.toBase64());
}

Draft Draft::text(const QString& text, const TextOptions& options)
{
    Draft draft;
    draft.row.content = text;
    draft.row.replyTo = options.replyTo;
    draft.row.mentions = options.mentions;
    draft.row.burnAfterRead = options.burnAfterRead;
    return draft;
}

Draft Draft::imageFile(const QString& path, const ImageOptions& options)
{
    auto draft = attachment(MessageItemType::image, path, options.burnAfterRead);
    draft.row.content = options.caption;
    draft.row.burnAfterSeconds = options.burnAfterSeconds;
    // An unknown size leaves the row's fields alone, and the uploader then treats the size as not
    // given.
    if (!options.size.isEmpty()) {
        draft.row.mediaWidth = options.size.width();
        draft.row.mediaHeight = options.size.height();
    }
    draft.skipCompress = options.skipCompress;
    return draft;
}

Draft Draft::imageBytes(const QByteArray& bytes, const QString& extension, const ImageOptions& options)
{
    // The bytes outrank the given extension: GIF data passed as "png" is labelled "gif", and the
    // uploader takes its MIME type from that label.
    return imageFile(InlineImage{hasGifHeader(bytes) ? "gif" : extension, bytes}.toAddress(), options);
}

Draft Draft::hostedImage(const QString& address, const ImageOptions& options)
{
    auto draft = imageFile(address, options);
    // These have no hosted copy to point to, so the draft stays without a body.
    if (address.isEmpty() || address.startsWith(inlineImagePrefix))
        return draft;
    // The size is not known, and the server takes none of 0.
    const MediaInfo media{
        .url = address, .size = 1, .mimeType = draft.row.isGif() ? "image/gif" : "image/png"};
    draft.body = imageBody(options.caption, media);
    // Brings the row in line with the body, since a resend starts from the row alone.
    applyBody(draft.row, *draft.body);
    return draft;
}

Draft Draft::file(const QString& path, const QString& name, bool burnAfterRead)
{
    auto draft = attachment(MessageItemType::file, path, burnAfterRead);
    draft.row.fileName = name;
    // A missing file gives 0 here without an error; the uploader is what throws for it.
    draft.row.mediaSize = QFileInfo(path).size();
    return draft;
}

Draft Draft::video(const QString& path, bool burnAfterRead)
{
    return attachment(MessageItemType::video, path, burnAfterRead);
}

Draft Draft::voice(const QString& path, qint64 durationMs, bool burnAfterRead)
{
    auto draft = attachment(MessageItemType::voice, path, burnAfterRead);
    draft.row.duration = durationMs;
    return draft;
}

Draft Draft::location(const LocationInfo& place, bool burnAfterRead, int burnAfterSeconds)
{
    Draft draft;
    // The row is filled from a body that is not kept; the outbox derives it again from the row.
    applyBody(draft.row, {WireType::location, {.location = place}});
    draft.row.burnAfterRead = burnAfterRead;
    draft.row.burnAfterSeconds = burnAfterSeconds;
    return draft;
}

} // namespace jorvex
