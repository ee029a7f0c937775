/*
 * Decides which references name private uploads, and reads those uploads through a media session.
 * References pass isProtected() and become absolute in uri() before any request is made. A read
 * goes to the given session or the signed-in one, and its body ends up in memory or in a file. A
 * drag tries local copies only, first the remembered original and then a pooled clip.
 */
#include "core/services/media/PrivateMedia.h"

#include "core/async/Await.h"
#include "core/network/ApiConfig.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/media/video/ClipPool.h"

namespace jorvex::PrivateMedia {
namespace {

Task<> copyFile(MediaSessionRef session, QString source, QString target)
{
    // QFile::copy() refuses to overwrite, so an older target has to go first.
    const bool copied = co_await inBackground([source, target] {
        QFile::remove(target);
        return QFile::copy(source, target);
    });
    if (!copied)
        throw MediaError(MediaError::Kind::file, "Media could not be copied");
    // The session may have ended while the copy ran in the background. The target is removed
    // before check(), so that a failure there leaves no private file behind.
    if (!session->isLive())
        QFile::remove(target);
    session->check();
}

} // namespace

bool isProtected(const QString& reference)
{
    // The name needs at least one character: "/uploads/images/a.png" matches, "/uploads/images/"
    // does not. The end is open, so deeper paths match too.
    static const QRegularExpression privatePath("^/uploads/(?:self/)?(images|videos|voices|files)/[^/]+");
    const QUrl url(reference);
    if (!url.isValid() || !url.userInfo().isEmpty() || hasDotSegments(url))
        return false;
    // "//host/uploads/images/a.png" has no scheme but does have an authority, so it must pass the
    // origin test like a full address.
    const bool isBarePath = url.scheme().isEmpty() && url.authority().isEmpty();
    return (isBarePath || ApiConfig::isOnOrigin(url)) && url.path(QUrl::FullyEncoded).contains(privatePath);
}

bool selfProtected(const QString& reference)
{
    return QUrl(reference).path().startsWith("/uploads/self/");
}

QUrl uri(const QString& reference)
{
    if (!isProtected(reference))
        throw MediaError(MediaError::Kind::format, "Expected private upload");
    return QUrl(ApiConfig::origin()).resolved(QUrl(reference));
}

bool isStreamCandidate(const QUrl& uri)
{
    // The user's own videos lie under "/uploads/self/videos/" and therefore do not qualify.
    return uri.path().startsWith("/uploads/videos/") && !uri.hasQuery() && !uri.hasFragment();
}

QStringList references(const QJsonObject& content)
{
    QStringList paths;
    // A missing part yields an empty object and then an empty string, which isProtected() turns
    // down.
    for (const auto& holder :
         {content, content["media"].toObject(), content["voice"].toObject(), content["file"].toObject()}) {
        for (const auto* key : {"url", "thumbnail"}) {
            if (const auto reference = holder[key].toString(); isProtected(reference))
                paths.append(uri(reference).path(QUrl::FullyEncoded));
        }
    }
    paths.removeDuplicates();
    return paths;
}

Task<QByteArray> bytes(QString reference, ReadOptions options)
{
    const MediaRequest request{.url = uri(reference), .cancel = options.cancel};
    const auto session = options.owner ? options.owner : MediaSession::signedIn();
    const auto response = co_await session->request(request);
    co_return co_await response->readAll(options.limit);
}

Task<MediaHeaders> download(QString reference, QString target, DownloadOptions options)
{
    MediaRequest request{.url = uri(reference), .cancel = options.cancel};
    if (options.video)
        request.headers.insert("range", "bytes=0-");
    const auto session = options.owner ? options.owner : MediaSession::signedIn();
    const auto response = co_await session->request(request);
    co_await response->saveAs(target, fileLimit, options.progress);
    co_return response->headers();
}

Task<bool> copyLocalDragOriginal(QString reference, QString target, MediaSessionRef session, bool video)
{
    const auto address = uri(reference);
    if (const auto original = co_await verifiedOriginal(session, address, fileLimit); !original.isEmpty()) {
        co_await copyFile(session, original, target);
        // The original may have been edited during the copy, so its stamp is compared once more
        // before the result counts.
        if (const auto record = RecentUpload::lookup(address, *session); record && record->unchanged())
            co_return true;
        QFile::remove(target);
    }
    if (!video)
        co_return false;

    co_await session->attached<ClipPool>().receiving(address);
    const auto clip = co_await takeClip(session, address);
    if (!clip)
        co_return false;
    // Gives the clip back on every way out, also when copyFile() throws.
    const auto giveBack = qScopeGuard([&] { returnClip(*session, address, *clip); });
    co_await copyFile(session, clip->file, target);
    co_return true;
}

} // namespace jorvex::PrivateMedia
