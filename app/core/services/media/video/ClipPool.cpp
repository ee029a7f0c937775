/*
 * Keeps recently played private videos on disk so that they can be played again without a new
 * download. takeClip removes a clip from the pool and has the server confirm it, and returnClip
 * puts it back if the session is still live. A clip that fails a check has already left the pool,
 * and its folder goes with the last copy.
 */
#include "core/services/media/video/ClipPool.h"

#include "core/utils/Directories.h"

namespace jorvex {
namespace {

constexpr size_t idleClips = 3;

} // namespace

Clip Clip::create(const QString& extension)
{
    const auto folder = std::make_shared<QTemporaryDir>(appTempDirectory() + "/private-playback-XXXXXX");
    if (!folder->isValid())
        throw MediaError(MediaError::Kind::file, "Media could not be written");
    // Size and tag stay at their defaults until the caller has written the file and fills them in.
    return {folder, folder->filePath("play." + extension)};
}

void ClipPool::noteDownload(const QUrl& uri, const Task<>& download)
{
    // Finished downloads are removed when the next one is noted, which keeps the table from
    // growing. One that lingers does no harm, as its task is already done.
    downloads_.removeIf([](const auto& entry) { return entry.value().isDone(); });
    downloads_.insert(uri, download);
}

Task<std::optional<Clip>> takeClip(MediaSessionRef session, QUrl uri)
{
    const auto clip = session->attached<ClipPool>().take(uri);
    // A file that was deleted or cut short since it was stored no longer has the recorded size.
    if (!clip || QFileInfo(clip->file).size() != clip->bytes)
        co_return std::nullopt;

    // A 304 says that the tag still matches. A 200 is accepted so that a changed video counts as a
    // miss and not as an error.
    const auto response = co_await session->request({.url = uri,
                                                     .headers = {{"if-none-match", clip->tag},
                                                                 {"cache-control", "no-cache"},
                                                                 {"x-video-revalidate", "1"}},
                                                     .accepted = {200, 304}});
    co_return response->status() == 304 && isStorable(response->headers()) ? clip : std::nullopt;
}

void returnClip(MediaSession& session, const QUrl& uri, const Clip& clip)
{
    if (session.isLive())
        session.attached<ClipPool>().put(uri, clip, idleClips);
}

bool canKeepClip(const MediaHeaders& headers, qint64 size)
{
    const auto tag = headers.value("etag");
    // Quotes at both ends rule out a missing tag and a weak one such as W/"abc".
    return size > 0 && size <= clipSizeLimit && isStorable(headers) && tag.startsWith('"') &&
           tag.endsWith('"');
}

QByteArray clipMediaType(const QString& extension)
{
    // The keys are in lower case and the lookup is exact, so an extension in capitals is not
    // found.
    static const QHash<QString, QByteArray> types{
        {"mp4", "video/mp4"},   {"m4v", "video/mp4"},        {"mov", "video/quicktime"},
        {"webm", "video/webm"}, {"mkv", "video/x-matroska"}, {"avi", "video/x-msvideo"},
    };
    return types.value(extension);
}

} // namespace jorvex
