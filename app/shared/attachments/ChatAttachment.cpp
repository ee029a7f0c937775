/*
 * Works out where the local copy of an attachment belongs and fetches it there. The constructor
 * resolves the reference, refuses application packages and derives the path; download() hands a
 * copy of the object to fetch(), which streams into a staging folder and renames the finished file
 * into place. Public copies stay in the cache and are used again. Private ones lie in the
 * transient folder, listed in the session's PrivateCopies for deletion.
 */
#include "shared/attachments/ChatAttachment.h"

#include "core/services/media/MediaReference.h"
#include "core/services/media/PrivateMedia.h"
#include "core/utils/Directories.h"
#include "core/utils/DownloadPolicy.h"
#include "core/utils/Text.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <filesystem>

namespace jorvex {
namespace {

QString cacheFolder()
{
    return QDir(appSupportDirectory()).absoluteFilePath("media_cache");
}

/// Holds all that must not outlast this run: private copies and downloads under way.
QString transientFolder()
{
    return cacheFolder() + "/transient";
}

/// The folders of a session's private copies, which are deleted when it ends.
struct PrivateCopies {
    ~PrivateCopies()
    {
        for (const auto& folder : folders)
            QDir(folder).removeRecursively();
    }

    QSet<QString> folders;
};

void moveOver(const QString& source, const QString& target)
{
    ensureDirectory(QFileInfo(target).path());
    std::error_code error;
    // Replaces a file already at the target. The error code keeps rename() from throwing its own
    // exception type, so callers see a MediaError.
    std::filesystem::rename(QFileInfo(source).filesystemFilePath(), QFileInfo(target).filesystemFilePath(),
                            error);
    if (error)
        throw MediaError(MediaError::Kind::file, "Attachment could not be stored");
}

} // namespace

ChatAttachment::ChatAttachment(const QString& reference, const QString& displayName)
{
    const auto source = MediaReference::remote(reference);
    if (source.isEmpty())
        throw MediaError(MediaError::Kind::format, "Missing attachment URL");
    if (source.isPrivate())
        session_ = MediaSession::signedIn();
    uri_ = QUrl(source.location());
    // Keeps only what follows the last separator of either kind: "docs/old\plan.pdf" becomes
    // "plan.pdf".
    const auto lastPart = displayName.section('/', -1).section('\\', -1);
    name_ = safeFileName(displayName.trimmed().isEmpty() ? uri_.fileName() : lastPart);
    // The name on disk can differ from the display name, so both are checked.
    if (isBlockedExecutableDownload({displayName, uri_}) || isBlockedExecutableDownload({name_}))
        throw BlockedAttachment();

    // The session id keeps the private copies of different sessions apart, and the digest gives
    // files of the same name from different addresses their own folders.
    const QString key = session_ ? session_->id() + ':' + source.location() : source.location();
    const auto digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    file_ = (session_ ? transientFolder() : cacheFolder()) + '/' + digest + '/' + name_;
}

bool ChatAttachment::canOpenOnWindows() const
{
    static const QStringList harmless{"txt",  "csv", "pdf", "docx", "xlsx", "pptx", "jpg",
                                      "jpeg", "png", "gif", "webp", "bmp",  "mp3",  "wav",
                                      "m4a",  "mp4", "mov", "webm", "mkv"};
    // Asks for a dot as well, so a file called just "pdf" is refused.
    return name_.contains('.') && harmless.contains(extensionOf(name_));
}

Task<QString> ChatAttachment::download(HttpTransport& network, ByteProgress progress) const
{
    // Passes a copy, so the transfer does not depend on this object staying alive. The transport
    // has to outlive it.
    return fetch(&network, *this, std::move(progress));
}

Task<QString> ChatAttachment::fetch(HttpTransport* network, ChatAttachment attachment, ByteProgress progress)
{
    const auto& [session, uri, name, file] = attachment;
    // A public file found here is complete, because only finished downloads are renamed to this
    // path.
    if (!session && QFile::exists(file))
        co_return file;

    // The folder deletes itself when the coroutine ends, so a failed download leaves no part
    // behind.
    const QTemporaryDir staging(ensureDirectory(transientFolder()) + "/.download-XXXXXX");
    if (!staging.isValid())
        throw MediaError(MediaError::Kind::file, "Attachment could not be stored");
    const MediaRequest request{.url = uri, .followRedirects = !session};
    const auto response = co_await (session ? session->request(request) : openMedia(network, request));
    // Checked again before anything is saved, since the response can show an address or a content
    // type that the reference did not.
    if (isBlockedExecutableDownload(
            {{}, response->url(), QString::fromLatin1(response->header("content-type"))}))
        throw BlockedAttachment();
    co_await response->saveAs(staging.filePath("part"), PrivateMedia::fileLimit, progress);

    // Listed before the move, so that a private copy is never in place without being due for
    // deletion.
    if (session)
        session->attached<PrivateCopies>().folders.insert(QFileInfo(file).path());
    // Another download may have stored the public file in the meantime, and that copy is kept. A
    // private one is replaced by the fresh one.
    if (session || !QFile::exists(file))
        moveOver(staging.filePath("part"), file);
    co_return file;
}

void sweepAttachments()
{
    // Has to run before any download starts, because staging folders and private copies in use lie
    // here too.
    QDir(transientFolder()).removeRecursively();
}

} // namespace jorvex
