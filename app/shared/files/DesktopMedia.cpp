/*
 * Saves pictures and videos to files, whatever the kind of their source. saveDesktopMedia() makes
 * up a name, and askAndSave() asks for a target and passes it to copyDesktopMedia(), which brings
 * the source down to bytes or a local file. Those paths end in writeWhole(), run in the
 * background, which swaps the target in only after a complete write.
 */
#include "shared/files/DesktopMedia.h"

#include "core/async/Await.h"
#include "core/i18n/AppLocalizations.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/ImageFileCache.h"
#include "core/utils/Directories.h"
#include "core/utils/Files.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/files/FileChooser.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>

namespace jorvex {
namespace {

using Kind = MediaReference::Kind;

/// Replaces the target only once all of it is written. It blocks.
void writeWhole(QIODevice& source, const QString& target)
{
    if (!source.open(QIODevice::ReadOnly))
        throw MediaError(MediaError::Kind::file, "Media could not be read");
    FileReplacement file(target);
    bool isIntact = file.open();
    // An empty block before the end means that reading failed, which counts like a failed write:
    // nothing is committed. An empty source skips the loop and goes straight to the commit.
    while (isIntact && !source.atEnd()) {
        const auto block = source.read(MiB);
        isIntact = !block.isEmpty() && file.write(block);
    }
    if (!isIntact || !file.commit())
        throw file.foundNoRoom() ? MediaError::diskFull("Media could not be saved: the disk is full")
                                 : MediaError(MediaError::Kind::file, "Media could not be saved");
}

Task<> copyPrivate(QString address, QString target)
{
    const auto session = MediaSession::signedIn();
    // Deleted with its content when this coroutine ends, whether it returns or throws, so it has
    // to live until copyFile() is done.
    const QTemporaryDir folder(appTempDirectory() + "/private-save-XXXXXX");
    if (!folder.isValid())
        throw MediaError(MediaError::Kind::file, "Media could not be saved");
    co_await PrivateMedia::download(address, folder.filePath("media"), {.owner = session});
    // Comes before the copy, so that the target is still untouched if the check throws.
    session->check();
    co_await copyFile(folder.filePath("media"), target);
}

/// Bound to the container, because it goes on to use its services.
Task<bool> askAndSave(Container*, MediaReference source, QString suggestedName)
{
    const auto target = co_await fileChooserProvider().pickSaveTarget(suggestedName);
    if (!target.isEmpty())
        co_await copyDesktopMedia(source, target);
    co_return !target.isEmpty();
}

} // namespace

QString desktopMediaExtension(const MediaReference& source, bool isVideo)
{
    static const QStringList videos{"mp4", "mov", "m4v", "avi", "mkv", "webm"};
    static const QStringList pictures{"jpg", "jpeg", "png", "webp", "gif", "heic", "bmp"};
    // Only the path of a remote address counts, so the query in "a.png?w=80" is left out. Bytes
    // are told by their header, which never gives a video extension; a video held as bytes
    // therefore ends as "mp4", the first of its list, just as an unknown picture ends as "jpg".
    const auto extension = source.kind() == Kind::bytes ? clipboardImageExtension(source.bytes())
                           : source.isRemote()          ? extensionOf(QUrl(source.location()).path())
                                                        : extensionOf(source.location());
    const auto& known = isVideo ? videos : pictures;
    return known.contains(extension) ? extension : known.first();
}

Task<> copyFile(QString source, QString target)
{
    return inBackground([source, target] {
        QFile file(source);
        // A missing source goes to writeWhole() even when both paths agree, so that it throws
        // instead of passing for a finished copy.
        if (!file.exists() || QFileInfo(source) != QFileInfo(target))
            writeWhole(file, target);
    });
}

Task<> copyDesktopMedia(MediaReference source, QString target)
{
    switch (source.kind()) {
    case Kind::bytes:
        co_return co_await inBackground([bytes = source.bytes(), target]() mutable {
            QBuffer buffer(&bytes);
            writeWhole(buffer, target);
        });
    case Kind::localFile:
        co_return co_await copyFile(source.location(), target);
    case Kind::privateUpload:
        co_return co_await copyPrivate(source.location(), target);
    case Kind::publicAddress:
        co_return co_await copyFile(co_await publicImageCacheProvider().file(source.location()), target);
    case Kind::none:
        break;
    }
    throw MediaError(MediaError::Kind::format, "No media");
}

QString saveFailureText(const std::exception& failure, const QString& otherwise)
{
    const auto* media = dynamic_cast<const MediaError*>(&failure);
    return media && media->isDiskFull() ? localized("save_failed_disk_full") : otherwise;
}

Task<bool> saveDesktopMedia(MediaReference source, bool isVideo)
{
    const auto name = QStringLiteral("%1_%2.%3")
                          .arg(isVideo ? "video" : "image", QString::number(Clock::nowMs()),
                               desktopMediaExtension(source, isVideo));
    return askAndSave(&appContainer(), source, name);
}

} // namespace jorvex
