/*
 * Builds a form to suit each kind of file and passes it to post, which sends it and reduces the
 * reply to an address or an empty text. Pictures are tracked by path while they are on their way,
 * and MP4 videos go through mp4UploadStream first. The provider creates the service with account
 * lifetime.
 */
#include "core/services/media/upload/UploadService.h"

#include "core/services/media/MediaReference.h"
#include "core/services/media/upload/Mp4UploadStream.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr qint64 pngSignatureSize = 8;

/// The server is never told where the file lies, whichever separator the path uses.
QString fileNameOf(const QString& path)
{
    // Splits at both separators in turn: "C:/pics\b.png" becomes "pics\b.png" and then "b.png".
    return path.section('/', -1).section('\\', -1);
}

FormData fileForm(const QString& path)
{
    return FormData().addFile("file", path, fileNameOf(path));
}

/// A cropped avatar keeps its old name, so its first bytes tell what it is.
FormData avatarForm(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves this empty, matches neither signature and is sent under
    // its own name.
    const auto head = file.open(QIODevice::ReadOnly) ? file.read(pngSignatureSize) : QByteArray();
    // The length must be that of the full signature, though just the first four bytes are
    // compared.
    if (head.size() == pngSignatureSize && head.startsWith("\x89PNG"))
        return FormData().addFile("file", path, "avatar.png", "image/png");
    if (head.startsWith("\xFF\xD8\xFF"))
        return FormData().addFile("file", path, "avatar.jpg", "image/jpeg");
    return fileForm(path);
}

Task<QString> post(ApiClient* api, ApiPath endpoint, FormData form, const char* failureLabel)
{
    const auto reply = co_await api->upload(endpoint, form);
    if (!reply.isSuccess())
        logLine("Upload") << failureLabel << reply.code << reply.message;
    // A successful reply without a text under "url" gives an empty result too.
    co_return reply.isSuccess() ? reply.data["url"].tryString().value_or(QString()) : QString();
}

} // namespace

Task<QString> UploadService::uploadAvatar(QString path)
{
    return post(&api_, "upload/avatar", avatarForm(path), "Avatar error:");
}

Task<QString> UploadService::uploadImage(QString path)
{
    if (imagesInFlight_.contains(path))
        co_return QString();
    // Entered before the upload is awaited, so that a second call for the same path is turned away
    // in the meantime. Without the removal afterwards the picture could not be sent again.
    imagesInFlight_.insert(path);
    const auto url = co_await post(&api_, "upload/image", fileForm(path), "Image error:");
    imagesInFlight_.remove(path);
    co_return url;
}

Task<QString> UploadService::uploadVideo(QString path)
{
    FormData form;
    // The size of a missing file is 0, so it takes the plain form below, as do other formats.
    // addTo copies the body into the form, which is why a temporary is enough here.
    if (const auto length = QFileInfo(path).size(); extensionOf(path) == "mp4" && length > 0)
        (co_await mp4UploadStream(path, length)).addTo(form, fileNameOf(path), "video/mp4");
    else
        form = fileForm(path);
    co_return co_await post(&api_, "upload/video", form, "Video error:");
}

Task<QString> UploadService::uploadImageData(QByteArray bytes)
{
    // Bytes in memory have no file name, so a fixed one is given. This upload shares the image
    // endpoint but takes no part in the check for paths in flight.
    return post(&api_, "upload/image", FormData().addBytes("file", bytes, "video_thumb.jpg"),
                "Image data error:");
}

const Provider<UploadService> uploadServiceProvider{
    Lifetime::account, [] { return std::make_unique<UploadService>(apiClientProvider()); }};

} // namespace jorvex
