/*
 * Sends a local video and, beside it, a cover picture. uploadChatVideo checks the file, prepares
 * the body, starts the cover and then waits for the video, which goes in chunks or in one request.
 * The video decides the outcome: without its address the upload fails, while a cover that is late
 * is left out. Both transfers share the upload's cancel token, which is also how a late cover is
 * stopped.
 */
#include "core/services/media/upload/ChatVideoUpload.h"

#include "core/async/Await.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/media/upload/ChunkedUpload.h"
#include "core/services/media/upload/Mp4UploadStream.h"
#include "core/services/media/upload/VideoCover.h"
#include "core/services/media/video/ClipPool.h"
#include "core/utils/Directories.h"
#include "core/utils/Files.h"

namespace jorvex {
namespace {

constexpr ChunkPolicy videoPolicy{.endpoint = "upload/video-chunk",
                                  .chunkSize = 2 * MiB,
                                  .retriesOnce = false,
                                  .cancelledText = "Video upload cancelled",
                                  .fileChangedText = "Video changed during transfer",
                                  .badAcknowledgementText = "Invalid video acknowledgement"};

/// What a server without the chunk endpoint takes in one request.
constexpr qint64 singleUploadLimit = 100 * MiB;
constexpr Duration progressInterval = 100ms;
// Counted from the end of the video transfer, not from the start of the cover.
constexpr Duration coverWait = 7s;
constexpr auto unknownType = "application/octet-stream";

// The size can be set while the address is empty: the picture was measured, but the server did not
// take it.
struct Cover {
    QString url;
    std::optional<QSize> size;
};

Task<bool> isUsableCover(QString path)
{
    try {
        co_return co_await videoCoverHasPicture(co_await readLocalFile(path, largestVideoCover));
    } catch (const MediaError&) {
        co_return false;
    }
}

/// The path of a cover that was grabbed from the video; empty when there is none.
Task<QString> grabCover(ChatVideoUpload upload)
{
    const auto jpeg = co_await desktopVideoCover(upload.path, upload.cancel);
    if (jpeg.isEmpty() || upload.cancel.isCancelled())
        co_return QString();
    // The name contains the upload's id, so that uploads running side by side do not overwrite
    // each other's cover.
    co_return co_await inBackground([jpeg, path = appTempDirectory() + "/video_" + upload.uploadId + ".jpg"] {
        return writeWholeFile(path, jpeg) ? path : QString();
    });
}

Task<Cover> uploadCover(ApiClient* api, ChatVideoUpload upload)
{
    // A cover that is already on the server is used as it is, so nothing is uploaded, onCover is
    // not called and the size stays unset.
    if (const auto hosted = remoteVideoAsset(upload.thumbnail); !hosted.isEmpty())
        co_return Cover{hosted};

    // A chosen cover that cannot be read or shows no picture is replaced by one grabbed from the
    // video.
    const auto path =
        co_await isUsableCover(upload.thumbnail) ? upload.thumbnail : co_await grabCover(upload);
    if (path.isEmpty())
        co_return Cover();
    const auto size = co_await readChatImageSize(path);
    // Measuring takes time, and after a cancellation the view must not be told of a cover.
    if (upload.cancel.isCancelled())
        co_return Cover();
    if (upload.onCover)
        upload.onCover(path, size);

    const auto form =
        chatForm(upload.chatId).addFile("file", path, "thumb_" + upload.uploadId + ".jpg", "image/jpeg");
    const auto reply = co_await api->upload("upload/image", form, {.cancel = upload.cancel});
    co_return Cover{reply.isSuccess() ? remoteVideoAsset(reply.data["url"].text()) : QString(), size};
}

ByteProgress throttled(std::function<void(double)> onProgress)
{
    if (!onProgress)
        return {};
    // Starts one interval in the past so that the first report passes at once. It is shared
    // because a std::function may be copied, and the copies must count from the same moment.
    const auto lastReport = std::make_shared<Duration>(Clock::elapsed() - progressInterval);
    return [onProgress, lastReport](qint64 done, qint64 total) {
        // The final report skips the throttle; otherwise a transfer ending within 100 ms of the
        // last report would never show 1.
        if (done < total && Clock::elapsed() - *lastReport < progressInterval)
            return;
        *lastReport = Clock::elapsed();
        onProgress(std::clamp(double(done) / double(total), 0.0, 1.0));
    };
}

/// Yields the server's reference as the reply gives it.
Task<QString> uploadVideoStream(ApiClient* api, ChatVideoUpload upload, UploadBody body)
{
    const auto name = "video_" + upload.uploadId + '.' + extensionOf(upload.path);
    ChunkedUpload transfer(*api, videoPolicy, {body, name, videoMime(upload.path)},
                           throttled(upload.onProgress), upload.cancel);

    std::optional<ApiResponse<>> reply;
    // Chunks need a chat id and more than one chunk of data: with an id, a 2 MiB video still goes
    // whole, and one byte more goes in chunks.
    if (body.size() > videoPolicy.chunkSize && !upload.chatId.isEmpty()) {
        reply = co_await transfer.sendChunks(chatForm(upload.chatId).addField("request_id", upload.uploadId));
        // A 404 before anything was acknowledged is taken to mean that the server has no chunk
        // endpoint. After an acknowledged chunk it is an ordinary failure, and the video is not
        // sent again from the start.
        if (reply->code == 404 && transfer.acknowledged() == 0) {
            // From 100 MiB on the single request is not even tried, and the failure carries the
            // code for a body that is too large.
            if (body.size() >= singleUploadLimit)
                throw VideoUploadFailure(413, {});
            // Clearing the 404 is what lets the single request below run.
            reply.reset();
        }
    }
    if (!reply)
        reply = co_await transfer.sendWhole("upload/video", chatForm(upload.chatId));

    // Comes before the reply is judged, so that a cancelled transfer is reported as cancelled and
    // not as refused by the server.
    transfer.throwIfCancelled();
    if (!reply->isSuccess() || !reply->hasData())
        throw VideoUploadFailure(reply->code, reply->message);
    // A reply without an address becomes an empty string, which uploadChatVideo turns into a
    // transfer error.
    co_return reply->data["url"].tryString().value_or(QString());
}

} // namespace

Task<UploadedVideo> uploadChatVideo(ApiClient* api, ChatVideoUpload upload)
{
    const auto size = FileStamp::of(upload.path).value_or(FileStamp()).size;
    const auto mimeType = videoMime(upload.path);
    if (size == 0 || mimeType == unknownType)
        throw MediaError(MediaError::Kind::format, "Empty or unsupported video");

    // Preparing an MP4 is a wait in which the session can change, and the video must not then be
    // sent under another one.
    const auto session = MediaSession::current();
    const auto body = extensionOf(upload.path) == "mp4" ? co_await mp4UploadStream(upload.path, size)
                                                        : UploadBody::wholeFile(upload.path, size);
    if (session != MediaSession::current())
        throw MediaError::sessionExpired();
    if (upload.cancel.isCancelled())
        throw MediaError(MediaError::Kind::cancelled, videoPolicy.cancelledText);

    // Runs on every way out from here, by return or by exception, so no cover upload goes on after
    // its video has finished or failed.
    const auto stopCover = qScopeGuard([cancel = upload.cancel] { cancel.cancel(); });
    // Not awaited yet, so that the cover and the video make progress together.
    const auto coverUpload = uploadCover(api, upload);
    const auto url = remoteVideoAsset(co_await uploadVideoStream(api, upload, body));
    if (url.isEmpty())
        throw MediaError(MediaError::Kind::transfer, "Video upload failed");

    // A cover that misses the deadline counts as none, and the video is still delivered.
    const auto cover = (co_await withDeadline(coverWait, coverUpload)).value_or(Cover());
    co_return UploadedVideo{url, cover.url, cover.size, size, mimeType};
}

// A query is cut off first, so "clip.mp4?x=1" is judged by "mp4". The fallback type makes
// uploadChatVideo refuse the file before any transfer.
QString videoMime(const QString& path)
{
    // Matroska is played but not sent.
    const auto extension = extensionOf(path.section('?', 0, 0));
    const auto type = extension == "mkv" ? QByteArray() : clipMediaType(extension);
    return type.isEmpty() ? unknownType : type.constData();
}

QString remoteVideoAsset(const QString& reference)
{
    const bool isRemote = reference.startsWith("/uploads/") || isWebAddress(QUrl(reference));
    return isRemote ? ApiConfig::getMediaUrl(reference) : QString();
}

} // namespace jorvex
