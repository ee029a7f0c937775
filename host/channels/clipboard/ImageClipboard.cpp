/*
 * Converts between the clipboard and the bytes of image files. Reading goes from encoded formats
 * to a bare bitmap and then to a single copied file, and so prefers bytes that need no
 * re-encoding. Writing offers the same picture in several formats at once, from which the
 * receiving program chooses.
 */
#include "host/channels/clipboard/ImageClipboard.h"

#include "host/channels/Channel.h"
#include "host/imaging/Bitmaps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace jorvex::host {
namespace {

constexpr qsizetype maxImageBytes = 64 * mebibyte;
/// In order of preference. Windows programs use the bare names, all others the MIME types.
constexpr const char* imageFormats[] = {"GIF",  "image/gif",  "PNG",       "image/png",
                                        "JFIF", "image/jpeg", "image/webp"};

bool isUsableImage(const QByteArray& bytes)
{
    return bytes.size() <= maxImageBytes && hasImageSignature(bytes);
}

QByteArray readCopiedFile(const QList<QUrl>& urls, const Desktop& desktop)
{
    // The path is checked before the file is touched. A URL that is not a local file gives an
    // empty path here.
    if (urls.size() != 1 || !desktop.isPlainLocalFile(urls.first().toLocalFile()))
        return {};
    QFile file(urls.first().toLocalFile());
    if (file.size() > maxImageBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const auto bytes = file.read(file.size());
    // A file that shrinks or grows during the read fails the comparison of sizes, so no partial
    // picture is returned.
    return bytes.size() == file.size() && isUsableImage(bytes) ? bytes : QByteArray();
}

/// Programs that take a plain bitmap would show its transparent pixels black.
QImage overWhite(const QImage& picture)
{
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary and finishes at the end of this statement, before the picture is
    // returned.
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

} // namespace

QByteArray readClipboardImage(const Desktop& desktop)
{
    const auto* contents = QGuiApplication::clipboard()->mimeData();
    if (!contents)
        return {};
    for (const auto* format : imageFormats) {
        if (!contents->hasFormat(format))
            continue;
        // A format that is too large or does not begin like an image is passed over, and the next
        // one gets its turn.
        if (const auto bytes = contents->data(format); isUsableImage(bytes))
            return bytes;
    }
    if (contents->hasImage()) {
        const auto bitmap = contents->imageData().value<QImage>();
        // Checked before the costly encoding. A bitmap of 6000 × 4000 has exactly 24,000,000
        // pixels and still passes.
        if (!bitmap.isNull() && pixelCount(bitmap.size()) <= maxBitmapPixels)
            return encodeBitmap(bitmap, "PNG", maxImageBytes);
    }
    return readCopiedFile(contents->urls(), desktop);
}

bool writeClipboardImage(const QVariantMap& picture)
{
    const auto bitmap = bitmapArgument(picture["width"], picture["height"], picture["rgba"]);
    const auto png = argumentAs<QByteArray>(picture["png"]).value_or(QByteArray());
    const auto gif = argumentAs<QByteArray>(picture["gif"]).value_or(QByteArray());
    // A missing GIF is an empty array and passes, while a missing PNG does not. All checks come
    // before the clipboard is touched.
    if (bitmap.isNull() || png.isEmpty() || png.size() > maxImageBytes || gif.size() > maxImageBytes)
        return false;

    auto* contents = new QMimeData;
    if (!gif.isEmpty()) {
        contents->setData("GIF", gif);
        contents->setData("image/gif", gif);
    }
    contents->setData("PNG", png);
    contents->setData("image/png", png);
    contents->setImageData(overWhite(bitmap));

    auto& clipboard = *QGuiApplication::clipboard();
    // The clipboard takes ownership of the contents, so they must not be deleted here.
    clipboard.setMimeData(contents);
    // setMimeData() reports no result, so reading the clipboard back shows whether the picture
    // arrived.
    const auto* placed = clipboard.mimeData();
    return placed && placed->hasFormat("image/png");
}

} // namespace jorvex::host
