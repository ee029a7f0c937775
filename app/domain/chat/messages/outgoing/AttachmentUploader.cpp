/*
 * Turns the local media of an outgoing row into the message body to post. The entry point picks a
 * path by row type. Each path checks its source, sends it through the API client or a dedicated
 * uploader, and builds the body from the address the server answers with. Progress and a video's
 * cover travel back as row edits through the job's report callback. Failures leave as exceptions,
 * which the outbox logs and turns into a failed row; for video, the text function at the end words
 * them.
 */
#include "domain/chat/messages/outgoing/AttachmentUploader.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/media/upload/ChatPhoto.h"
#include "core/services/media/upload/ChatVideoUpload.h"
#include "core/services/media/upload/DesktopFileUpload.h"
#include "core/utils/Text.h"
#include "domain/chat/messages/outgoing/Draft.h"
#include "domain/chat/messages/timeline/MessageArchive.h"
#include "domain/chat/models/GifTimeline.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace jorvex {
namespace {

// How long a photo's message may still wait for its preview once the original is uploaded.
constexpr auto previewGrace = 300ms;
/// A file's bar stays short of the end until the message itself is sent.
constexpr qint64 maxFilePercent = 99;
constexpr int tooLargeCode = 413;
constexpr std::array interruptionCodes{-1, 408, 499, 502, 503, 504};
constexpr int maxShownReasonLength = 80;

// Either mark is enough. Burning media is kept out of RecentUpload, and photoPreviewTarget is told
// of it.
bool burns(const MessageItem& row)
{
    return row.burnAfterRead || row.burnAfterSeconds > 0;
}

FormData formFor(const MessageItem& row)
{
    FormData form;
    form.addField("chat_id", row.chatId);
    return form;
}

// The millisecond clock gives the name: "voice_" and "m4a" at 1700000000000 make
// voice_1700000000000.m4a.
QString timedName(const QString& prefix, const QString& extension)
{
    return prefix + QString::number(Clock::nowMs()) + '.' + extension;
}

/// The address that an upload was given, as the server wrote it.
QString uploadedUrl(const ApiResponse<>& response)
{
    // A success without data counts as a refusal too, since there is no address to post.
    if (!response.isSuccess() || !response.hasData())
        throw AttachmentUploader::Refusal(response.message.toStdString());
    const auto url = response.data["url"].string();
    if (url.isEmpty())
        throw AttachmentUploader::Refusal("Missing URL");
    return url;
}

// Throws for a missing path or a directory, for which a bare size query would give a misleading
// number. An empty file passes with 0.
qint64 sizeOfExisting(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw MediaError(MediaError::Kind::file, "文件不可用");
    return file.size();
}

// The check goes one way: a row that claims to be a GIF needs GIF content, but GIF content under
// another claim passes.
void requireGifIfClaimed(const MessageItem& row, bool hasGifContent)
{
    if (row.isGif() && !hasGifContent)
        throw MediaError(MediaError::Kind::format, "Invalid GIF");
}

// A size with either side at 0 or below counts as unknown and leaves the media's fields as they
// were.
void setPixelSize(MediaInfo& media, std::optional<QSize> size)
{
    if (size && !size->isEmpty()) {
        media.width = size->width();
        media.height = size->height();
    }
}

std::optional<QSize> pixelSizeOf(const MessageItem& row)
{
    const QSize size(int(row.mediaWidth), int(row.mediaHeight));
    return size.isEmpty() ? std::nullopt : std::optional(size);
}

// The maximum keeps the bar from moving back: a report of 0.4 after 0.6 leaves 0.6.
RowEdit progressAtLeast(double fraction)
{
    return [fraction](MessageItem& row) { row.uploadProgress = std::max(row.uploadProgress, fraction); };
}

} // namespace

// Not a coroutine itself, so an unsupported type throws at the call, before there is a task to
// await.
Task<MessageBody> AttachmentUploader::upload(Job job)
{
    switch (job.row.type) {
    case MessageItemType::image:
    case MessageItemType::gif:
        return holdsInlineImage(job.row) ? uploadInlineImage(job) : uploadImageFile(job);
    case MessageItemType::file:
        return uploadFile(job);
    case MessageItemType::video:
        return uploadVideo(job);
    case MessageItemType::voice:
        return uploadVoice(job);
    default:
        throw MediaError(MediaError::Kind::format, "Nothing to send");
    }
}

Task<MessageBody> AttachmentUploader::uploadImageFile(Job job)
{
    const auto& row = job.row;
    const bool isGif = isGifFile(row.mediaUrl);
    requireGifIfClaimed(row, isGif);
    // A GIF is passed on as if the user had asked for the original.
    const auto photo = co_await prepareChatPhoto(row.mediaUrl, job.skipCompress || isGif, pixelSizeOf(row));
    const auto extension = isGif ? QStringLiteral("gif") : extensionOf(photo.path);
    // Size and extension come from the prepared photo, which need not be the file that the row
    // names.
    MediaInfo media{.size = sizeOfExisting(photo.path), .mimeType = attachmentMimeType('.' + extension)};
    setPixelSize(media, photo.size);
    // Captured before the upload, but remembered only once the server has given an address.
    const auto recent = burns(row) || isGif ? std::nullopt : RecentUpload::capture(photo.path);

    const CancelToken cancelPreview;
    // Runs on every way out, so a refused original or a missed deadline also stops the preview.
    // The preview has its own token; job.cancel goes to the original alone.
    const auto stopPreview = qScopeGuard([cancelPreview] { cancelPreview.cancel(); });
    const auto target = photoPreviewTarget(media.size, burns(row), extension, photo.size.value_or(QSize()));
    const auto preview =
        target ? uploadPhotoPreview(&api_, photo.path, media.size, *target, cancelPreview, row.chatId)
               : readyTask(QString());

    auto form = formFor(row);
    form.addFile("file", photo.path, timedName("image_", extension), isGif ? media.mimeType : QString());
    media.url = ApiConfig::getMediaUrl(uploadedUrl(co_await api_.upload("upload/image", form, {job.cancel})));
    // Awaited after the original, so the preview has that whole upload plus previewGrace. If it is
    // late or has no target, the thumbnail stays empty and the photo is still sent.
    media.thumbnail = (co_await withDeadline(previewGrace, preview)).value_or(QString());
    if (recent)
        recent->remember(media.url);
    co_return imageBody(row.content, media);
}

// The picture comes from the row's data address, so there is no file to compress, preview or
// remember. A "png" address is sent as paste_<time>.png with the type image/png.
Task<MessageBody> AttachmentUploader::uploadInlineImage(Job job)
{
    const auto image = InlineImage::fromAddress(job.row.mediaUrl);
    requireGifIfClaimed(job.row, hasGifHeader(image.bytes));
    MediaInfo media{.size = image.bytes.size(), .mimeType = "image/" + image.extension};
    setPixelSize(media, pixelSizeOf(job.row));

    auto form = formFor(job.row);
    form.addBytes("file", image.bytes, timedName("paste_", image.extension), media.mimeType);
    media.url = ApiConfig::getMediaUrl(uploadedUrl(co_await api_.upload("upload/image", form, {job.cancel})));
    co_return imageBody(job.row.content, media);
}

Task<MessageBody> AttachmentUploader::uploadFile(Job job)
{
    const auto& row = job.row;
    if (row.fileName.isEmpty())
        throw MediaError(MediaError::Kind::file, "文件不可用");
    const auto size = sizeOfExisting(row.mediaUrl);
    const auto showProgress = [report = job.report](qint64 done, qint64 total) {
        // An unknown total of 0 would divide by zero, so it reports nothing. 1 of 3 bytes gives 33
        // and shows 0.33; 3 of 3 gives 100, is held to 99 and shows 0.99.
        if (total > 0)
            report(progressAtLeast(double(std::clamp<qint64>(done * 100 / total, 0, maxFilePercent)) / 100));
    };
    // Below the threshold one form carries the file, without progress. From the threshold on, the
    // row's id names the request, and a resend keeps that id.
    const auto request =
        size < chunkedFileThreshold
            ? api_.upload("upload/file", formFor(row).addFile("file", row.mediaUrl, row.fileName),
                          {job.cancel})
            : uploadDesktopFile(&api_, {.path = row.mediaUrl,
                                        .name = row.fileName,
                                        .size = size,
                                        .requestId = row.id,
                                        .chatId = row.chatId,
                                        .onProgress = showProgress,
                                        .cancel = job.cancel});
    const auto url = ApiConfig::getMediaUrl(uploadedUrl(co_await request));
    co_return {WireType::file, {.file = FileInfo{url, row.fileName, size, attachmentMimeType(row.fileName)}}};
}

Task<MessageBody> AttachmentUploader::uploadVideo(Job job)
{
    const auto& row = job.row;
    const auto recent = burns(row) ? std::nullopt : RecentUpload::capture(row.mediaUrl);
    // Puts the cover on the row while the video is still uploading. Without a size, the row keeps
    // the one it has.
    const auto showCover = [report = job.report](const QString& path, std::optional<QSize> size) {
        report([=](MessageItem& shown) {
            shown.thumbnail = path;
            shown.mediaWidth = size ? size->width() : shown.mediaWidth;
            shown.mediaHeight = size ? size->height() : shown.mediaHeight;
        });
    };
    const auto showProgress = [report = job.report](double fraction) { report(progressAtLeast(fraction)); };
    // The row's thumbnail goes along; after a failed attempt it can be the cover that showCover
    // put there. The upload id is new for each attempt.
    const auto video = co_await uploadChatVideo(
        &api_, {row.mediaUrl, newUuid(), row.chatId, row.thumbnail, showCover, showProgress, job.cancel});
    showProgress(1);
    if (recent)
        recent->remember(video.url);

    MediaInfo media{.url = video.url,
                    .thumbnail = video.thumbnail,
                    .duration = ifKnown(row.duration),
                    .size = video.size,
                    .mimeType = video.mimeType};
    // The video's pixel size is taken from its cover.
    setPixelSize(media, video.coverSize);
    co_return {WireType::video, {.media = media}};
}

Task<MessageBody> AttachmentUploader::uploadVoice(Job job)
{
    const auto& row = job.row;
    // Called only for its exception when the recording is gone; the size in the body is the
    // server's.
    sizeOfExisting(row.mediaUrl);
    auto form = formFor(row);
    form.addFile("file", row.mediaUrl, timedName("voice_", "m4a"), "audio/mp4");
    form.addField("duration", QString::number(row.duration));
    const auto response = co_await api_.upload("upload/voice", form, {job.cancel});
    // Braces evaluate left to right, so uploadedUrl rejects a bad response before its size is
    // read. The address stays as the server wrote it.
    co_return {WireType::voice,
               {.voice = VoiceInfo{uploadedUrl(response), row.duration, response.data["size"].integer()}}};
}

// The first match wins: an unusable local file, then the failure's code, then the server's own
// words. A 413 therefore shows the limit text even if a message came with it.
QString videoFailureText(const std::exception& error)
{
    const auto* local = dynamic_cast<const MediaError*>(&error);
    if (local && (local->kind() == MediaError::Kind::file || local->kind() == MediaError::Kind::format))
        return pickText("视频文件不可用，请重新选择", "影片檔案無法使用，請重新選擇",
                        "Video unavailable. Choose the file again.");

    if (const auto* refusal = dynamic_cast<const VideoUploadFailure*>(&error)) {
        if (refusal->code == tooLargeCode)
            return pickText("视频超过上传限制", "影片超過上傳限制", "Video exceeds the upload limit.");
        if (std::ranges::count(interruptionCodes, refusal->code) > 0)
            return pickText("上传中断，请检查网络", "上傳中斷，請檢查網路",
                            "Upload interrupted. Check your connection.");
        // A longer reason, from 81 characters on, gives way to the general text below.
        if (!refusal->message.isEmpty() && refusal->message.size() <= maxShownReasonLength)
            return localizeServerMessage(refusal->message, {.en = "Video upload failed."});
    }
    return pickText("视频发送失败", "影片傳送失敗", "Video send failed.");
}

} // namespace jorvex
