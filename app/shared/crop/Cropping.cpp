/*
 * Opens the crop dialog and the attachment page through the router, and turns their QVariant
 * results back into strings or bytes. A result that was not set converts to an empty value, which
 * is how cancelling reaches the caller. Pictures travel to the pages as encoded bytes under
 * "imageData".
 */
#include "shared/crop/Cropping.h"

#include "core/async/Await.h"
#include "core/router/Router.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/media/upload/ImageCompressUtil.h"
#include "core/utils/Log.h"
#include "shared/files/FileChooser.h"

namespace jorvex {
namespace {

constexpr int photoQuality = 85;

Task<QVariant> showCropDialog(const QByteArray& bytes, const QString& title, bool cover)
{
    return appRouterProvider().show(
        {"Jorvex.Crop/AvatarCropDialog", {{"imageData", bytes}, {"title", title}, {"cover", cover}}});
}

} // namespace

Task<QString> pickAvatarPhoto(int maxDimension)
{
    const auto paths =
        co_await fileChooserProvider().pickFiles({{"jpg", "jpeg", "png", "gif", "webp", "bmp"}});
    if (paths.isEmpty())
        co_return {};
    const auto original = co_await readLocalFile(paths.first(), PrivateMedia::memoryLimit);
    const auto jpeg = co_await inBackground([original, maxDimension] {
        // Only the first frame is taken, so an animated GIF or WebP becomes a still picture.
        return encodeJpeg(ImageDecoder(original, {{maxDimension, maxDimension}}).next().image, photoQuality);
    });
    if (jpeg.isEmpty())
        throw MediaError(MediaError::Kind::format, "Invalid image");
    co_return co_await ImageCompressUtil::saveTemporaryPicture("picked", jpeg);
}

Task<QString> showAvatarCropDialog(QString path, QString title, QByteArray imageBytes)
{
    try {
        // The path is read only when no bytes came with the call. A file that cannot be read gives
        // the same empty result as cancelling, with just the log to tell them apart, whereas
        // pickAvatarPhoto() lets that error through.
        if (imageBytes.isEmpty())
            imageBytes = co_await readLocalFile(path, PrivateMedia::memoryLimit);
    } catch (const MediaError& error) {
        logLine("Crop") << "Failed to read file:" << error.what();
        co_return {};
    }
    co_return (co_await showCropDialog(imageBytes, title, false)).toString();
}

Task<QByteArray> cropTimelineCover(QByteArray bytes, QString title)
{
    // The avatar dialog in cover mode; its result is read as bytes here, not as a path.
    co_return (co_await showCropDialog(bytes, title, true)).toByteArray();
}

Task<QByteArray> cropAttachment(QByteArray imageData, QString title, QString confirmLabel)
{
    const Page page{"Jorvex.Crop/AttachmentCropPage",
                    {{"imageData", imageData}, {"title", title}, {"confirmLabel", confirmLabel}}};
    co_return (co_await appRouterProvider().show(page)).toByteArray();
}

Task<QString> saveCroppedFile(QByteArray bytes)
{
    return ImageCompressUtil::saveTemporaryPicture("cropped_avatar", bytes);
}

} // namespace jorvex
