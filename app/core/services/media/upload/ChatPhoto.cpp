/*
 * Decides which file of a photo is sent and makes the small preview that can go with it.
 * prepareChatPhoto keeps the given file when asked to or when keepLongPhotoOriginal says so, and
 * otherwise takes what the compressor returns. The preview has two steps: photoPreviewTarget
 * chooses its size or declines, and uploadPhotoPreview encodes and uploads it, turning failures
 * into an empty address.
 */
#include "core/services/media/upload/ChatPhoto.h"

#include "core/async/Await.h"
#include "core/network/ApiClient.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/media/upload/ImageCompressUtil.h"
#include "core/services/media/upload/UploadBody.h"

namespace jorvex {
namespace {

constexpr qint64 smallPhoto = MiB;
constexpr qint64 scanPiece = 64 * KiB;
/// One less than the longest marker, so that a marker is found wherever the pieces split it.
constexpr qsizetype scanCarry = 8;

constexpr qint64 smallestPreviewedPhoto = 160 * KiB;
constexpr qint64 largestPreview = 100 * KiB;
constexpr int previewSide = 480;
constexpr int previewQuality = 75;

// Searches the raw bytes without parsing the format, so a marker counts wherever it stands, even
// by chance in the picture data.
bool carriesMetadata(QFile& file)
{
    static const QByteArrayList markers{"Exif", "EXIF", "eXIf",      "XMP ",    "iTXt",
                                        "tEXt", "zTXt", "Photoshop", "ns.adobe"};
    for (QByteArray window; !file.atEnd();) {
        const auto piece = file.read(scanPiece);
        if (piece.isEmpty())
            throw MediaError(MediaError::Kind::file, "Media could not be read");
        // The end of the last window goes in front of the new piece: "Ex" at the end of one piece
        // and "if" at the start of the next still make "Exif".
        window = window.right(scanCarry) + piece;
        if (std::ranges::any_of(markers, [&](const QByteArray& marker) { return window.contains(marker); }))
            return true;
    }
    return false;
}

} // namespace

Task<PreparedPhoto> prepareChatPhoto(QString path, bool keepOriginal, std::optional<QSize> size)
{
    if (!size)
        size = co_await readChatImageSize(path);
    // Without a known size the long picture test is skipped, and the photo goes to the compressor.
    if (keepOriginal || (size && co_await keepLongPhotoOriginal(path, *size)))
        co_return PreparedPhoto{path, size};

    const auto sent = co_await ImageCompressUtil::compressImage(path);
    // The same path back means that there is no copy, so the known size still holds. A copy is
    // measured anew, with the old size as the fallback.
    const auto sentSize = sent == path ? std::nullopt : co_await readChatImageSize(sent);
    co_return PreparedPhoto{sent, sentSize ? sentSize : size};
}

Task<bool> keepLongPhotoOriginal(QString path, QSize size)
{
    static const QStringList extensions{"png", "jpg", "jpeg", "webp"};
    // Tall means at least twice as high as wide: 1080 x 2160 passes, and 1080 x 2159 does not,
    // because 2159 / 2 is rounded down to 1079. Halving the height also avoids the overflow that
    // doubling a huge width could cause.
    if (size.width() <= 0 || size.height() / 2 < size.width() || !extensions.contains(extensionOf(path)))
        return readyTask(false);
    return inBackground([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw MediaError(MediaError::Kind::file, "Media could not be read");
        // Below 1 MiB the file is kept without a scan; from there on it is kept only if no
        // metadata marker is found.
        return file.size() < smallPhoto || !carriesMetadata(file);
    });
}

std::optional<QSize> photoPreviewTarget(qint64 length, bool burnAfterRead, const QString& extension,
                                        QSize size)
{
    const auto longerSide = std::max(size.width(), size.height());
    const bool isJpeg = extension == "jpg" || extension == "jpeg";
    if (burnAfterRead || !isJpeg || length < smallestPreviewedPhoto || size.isEmpty() ||
        longerSide <= previewSide)
        return std::nullopt;
    // 4000 x 3000 is scaled by 0.12 to 480 x 360. A very thin picture such as 10000 x 5 would
    // round to a height of 0, hence the minimum of 1.
    return (size * (double(previewSide) / longerSide)).expandedTo({1, 1});
}

Task<QString> uploadPhotoPreview(ApiClient* api, QString path, qint64 length, QSize target,
                                 CancelToken cancel, QString chatId)
{
    try {
        const auto photo = co_await readLocalFile(path, PrivateMedia::memoryLimit);
        const auto preview = co_await inBackground([photo, target] {
            return encodeJpeg(ImageDecoder(photo, {target}).next().image, previewQuality);
        });
        // A preview must be worth its transfer: at most a third of the photo, about 53 KiB for one
        // of 160 KiB, and from 300 KiB on the fixed 100 KiB is the tighter limit.
        if (cancel.isCancelled() || preview.isEmpty() ||
            preview.size() > std::min(length / 3, largestPreview))
            co_return QString();

        const auto form = chatForm(chatId).addBytes("file", preview, "preview.jpg", "image/jpeg");
        const auto reply = co_await api->upload("upload/image", form, {.cancel = cancel});
        co_return reply.isSuccess() ? ApiConfig::getMediaUrl(reply.data["url"].string()) : QString();
    } catch (const std::exception&) {
        co_return QString();
    }
}

} // namespace jorvex
