/*
 * Remembers which local file belongs to an uploaded address, and proves that it still matches
 * before it is used in place of a download. capture() stamps the file before the upload, and
 * remember() files the record with the session once the address is known. verifiedOriginal() then
 * compares the stamp with the disk and the size with the server.
 */
#include "core/services/media/RecentUpload.h"

#include "core/services/media/PrivateMedia.h"
#include "core/services/media/RecencyList.h"

#include <QFileInfo>

namespace jorvex {
namespace {

constexpr size_t rememberedUploads = 128;

using RecentUploads = RecencyList<RecentUpload>;

} // namespace

std::optional<FileStamp> FileStamp::of(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return FileStamp{file.size(), file.lastModified(), file.metadataChangeTime()};
}

// The session is held weakly because the record is itself kept in a list attached to that session.
RecentUpload::RecentUpload(const MediaSessionRef& session, QString path, FileStamp stamp)
    : session_(session), path_(std::move(path)), stamp_(std::move(stamp))
{
}

std::optional<RecentUpload> RecentUpload::capture(const QString& localPath)
{
    const auto session = MediaSession::current();
    const auto stamp = FileStamp::of(localPath);
    // An empty file is refused; verifiedOriginal() could not ask for its first byte.
    if (!session->isLive() || !QDir::isAbsolutePath(localPath) || !stamp || stamp->size == 0)
        return std::nullopt;
    return RecentUpload(session, localPath, *stamp);
}

std::optional<RecentUpload> RecentUpload::lookup(const QUrl& uri, MediaSession& session)
{
    return session.isLive() ? session.attached<RecentUploads>().find(uri) : std::nullopt;
}

void RecentUpload::remember(const QString& url) const
{
    static const QRegularExpression rememberedKinds("^/uploads/(images|videos|self/videos)/");
    const auto session = session_.lock();
    if (!session || !session->isLive() || !PrivateMedia::isProtected(url))
        return;
    const auto uri = PrivateMedia::uri(url);
    if (uri.hasQuery() || uri.hasFragment() || !uri.path().contains(rememberedKinds))
        return;
    // Putting an address again makes it the newest; a 129th address drops the oldest.
    session->attached<RecentUploads>().put(uri, *this, rememberedUploads);
}

Task<QString> verifiedOriginal(MediaSessionRef session, QUrl uri, qint64 limit)
{
    session->check();
    const auto record = RecentUpload::lookup(uri, *session);
    if (!record || record->size() > limit || !record->unchanged())
        co_return QString();

    const auto response = co_await session->request(
        {.url = uri, .headers = {{"range", "bytes=0-0"}, {"cache-control", "no-cache"}}});
    // For a file of 5000 bytes the header must be "bytes 0-0/5000". A server that ignores the
    // range answers 200, which is accepted as a status but leaves the result empty.
    const bool hasSameSize =
        response->status() == 206 &&
        response->header("content-range") == "bytes 0-0/" + QByteArray::number(record->size());
    // The file could have changed during the request, hence the second look.
    co_return hasSameSize && record->unchanged() ? record->path() : QString();
}

} // namespace jorvex
