/*
 * Stages a copy of the media in the temporary directory, offers it to the host's drag, and moves
 * it to the desktop when the button was released too early for that. Staging may begin in
 * prepare(), and start() runs the whole course once. The release can arrive at any point; it feeds
 * the drop folder into releaseDir_, on which the reservation waits. Work that must not outlive the
 * gesture's purpose asks isWanted() again after its waits, and tasks passed to liveUntil() keep
 * the object alive until they end.
 */
#include "features/chat/drag/DesktopImageDrag.h"

#include "channel/Names.h"
#include "core/async/Await.h"
#include "core/platform/HostChannels.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "shared/files/DesktopMedia.h"

#include <QFile>

#include <filesystem>

namespace jorvex {
namespace {

/// How long a drop target gets to copy the staged file.
constexpr auto dropGrace = 120s;
constexpr auto releaseWait = 1s;
constexpr QStringView partSuffix = u".part";

void deleteTemporary(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        logLine("DesktopImageDrag") << "temporary file in use";
}

// NewOnly makes the creation fail when the file exists, so success means that the name is now ours
// and nobody's file was overwritten.
bool createExclusively(const QString& path)
{
    return QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

/// Unlike QFile::rename, this replaces the target and never falls back to a blocking copy.
bool renameOnto(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(source.toStdU16String(), target.toStdU16String(), error);
    return !error;
}

/// Whether a target took the file; nothing when the button was up already.
Task<std::optional<bool>> dragDesktopFile(QString path)
{
    const auto answer = co_await hostChannelsProvider().invoke(channel::clipboardChannel, "dragFile", path);
    // Only a successful answer without a value means that the button was already up. It must stay
    // distinct from false, because run() goes on to the desktop for the one and gives up for the
    // other.
    if (answer.isSuccess() && answer.value.isNull())
        co_return std::nullopt;
    co_return answer.value.toBool();
}

// The drag is never read here. As a coroutine parameter it lives in the frame, and that shared
// ownership keeps the object alive until the task is done.
template <class T>
Task<> hold(Container*, [[maybe_unused]] std::shared_ptr<DesktopImageDrag> drag, Task<T> until)
{
    co_await until;
    // The drag's own coroutine is still on the stack.
    co_await nextTurn();
}

} // namespace

DesktopImageDrag::DesktopImageDrag(MediaReference source, bool isVideo)
    : source_(std::move(source)),
      isVideo_(isVideo),
      name_(QStringLiteral("jorvex-%1-%2.%3")
                .arg(isVideo ? "video" : "image", newUuid(), desktopMediaExtension(source_, isVideo))),
      stagedPath_(appTempDirectory() + '/' + name_)
{
}

DesktopImageDrag::~DesktopImageDrag()
{
    cancel_.cancel();
    deleteTemporary(stagedPath_);
    deleteReservation();
}

// Needs an object already owned by a shared_ptr, since shared_from_this() throws otherwise; it
// therefore cannot be used from the constructor.
template <class T>
void DesktopImageDrag::liveUntil(Task<T> task)
{
    hold(&appContainer(), shared_from_this(), std::move(task));
}

void DesktopImageDrag::prepare()
{
    if (cancel_.isCancelled() || staging_)
        return;
    staging_ = stage();
    liveUntil(*staging_);
}

Task<bool> DesktopImageDrag::start()
{
    // Only the first call runs the gesture; later ones answer false at once.
    if (cancel_.isCancelled() || std::exchange(started_, true))
        return readyTask(false);
    prepare();
    const auto outcome = run();
    liveUntil(outcome);
    return outcome;
}

void DesktopImageDrag::release(QPointF position)
{
    if (finished_ || std::exchange(released_, true))
        return;
    // Asked even when the native drag has begun, because that drag may still report that the
    // button was up, and saveToDesktop() then needs the folder.
    askDropDirectory(position);
    // The name shows on the desktop at once, while the download may still be running.
    if (!nativeDragBegun_)
        reservation_ = reserveDrop();
}

void DesktopImageDrag::cancel()
{
    released_ = true;
    cancel_.cancel();
    // An empty folder lets a waiting reservation finish without creating a file.
    releaseDir_.complete({});
}

bool DesktopImageDrag::isWanted() const
{
    return !cancel_.isCancelled() && !finished_ && session_ == MediaSession::current();
}

Task<bool> DesktopImageDrag::stage()
{
    // A source that is not remote is accepted only as a picture held in bytes.
    if (!source_.isRemote() && (isVideo_ || source_.kind() != MediaReference::Kind::bytes))
        co_return false;
    try {
        if (!source_.isPrivate()) {
            co_await copyDesktopMedia(source_, stagedPath_);
            co_return true;
        }
        session_->check();
        const auto address = source_.location();
        const auto cached = co_await mediaDiskCacheProvider().getFile(address);
        if (!isWanted())
            co_return false;
        // The disk cache comes first, then an original on this machine; the download runs only
        // when neither provides the copy.
        if (cached)
            co_await copyFile(*cached, stagedPath_);
        else if (!co_await PrivateMedia::copyLocalDragOriginal(address, stagedPath_, session_, isVideo_))
            co_await PrivateMedia::download(address, stagedPath_,
                                            {.owner = session_, .video = isVideo_, .cancel = cancel_});
        co_return true;
    } catch (const std::exception& error) {
        logLine("DesktopImageDrag") << error.what();
        co_return false;
    }
}

Task<bool> DesktopImageDrag::run()
{
    // Has three states: true for a target that took the file, false for failure, and nothing when
    // the desktop should be tried. A release during staging skips the native drag and leaves it at
    // nothing.
    std::optional<bool> isDelivered;
    if (!co_await *staging_ || !isWanted()) {
        isDelivered = false;
    } else if (!released_) {
        nativeDragBegun_ = true;
        isDelivered = co_await dragDesktopFile(stagedPath_);
    }
    if (isDelivered == true) {
        // The destructor deletes the staged file, so the object is held for another 120 seconds
        // while the target may still be copying. The result does not wait for that.
        liveUntil(delay(dropGrace));
    } else {
        if (!isDelivered)
            isDelivered = co_await saveToDesktop();
        deleteTemporary(stagedPath_);
    }
    // Set before the clean-up, so that a reservation still waiting for its folder finds itself
    // unwanted and creates nothing afterwards.
    finished_ = true;
    deleteReservation();
    co_return *isDelivered;
}

Task<bool> DesktopImageDrag::saveToDesktop()
{
    // The native drag can return before the folder is known, so the answer gets up to one second.
    if (!co_await withDeadline(releaseWait, releaseDir_.task()))
        co_return false;
    if (!reservation_)
        reservation_ = reserveDrop();
    // The user may have deleted the reserved file meanwhile.
    if (!co_await *reservation_ || !isWanted() || !QFile::exists(reservedPath_))
        co_return false;
    try {
        // Renaming fails across volumes, for instance with the temporary directory on another
        // drive, and then the content is copied.
        if (!renameOnto(stagedPath_, reservedPath_))
            co_await copyFile(stagedPath_, reservedPath_);
    } catch (const std::exception& error) {
        logLine("DesktopImageDrag") << error.what();
        co_return false;
    }

    // Dropping the five characters of the suffix turns "a.png.part" into "a.png". That name is
    // first claimed with an empty file, so an existing file is left alone, and the finished one
    // then replaces the placeholder.
    const auto finalPath = reservedPath_.chopped(partSuffix.size());
    if (!isWanted() || !createExclusively(finalPath))
        co_return false;
    if (renameOnto(reservedPath_, finalPath))
        co_return true;
    // Removes the empty placeholder; the ".part" file is left to deleteReservation() in run().
    deleteTemporary(finalPath);
    co_return false;
}

Task<> DesktopImageDrag::askDropDirectory(QPointF position)
{
    const auto point = position.toPoint();
    const auto answer = co_await hostChannelsProvider().invoke(
        channel::clipboardChannel, "desktopDropDirectory", QVariantList{point.x(), point.y()});
    releaseDir_.complete(answer.value.toString());
}

Task<bool> DesktopImageDrag::reserveDrop()
{
    const auto folder = co_await releaseDir_.task();
    if (folder.isEmpty() || !isWanted())
        co_return false;
    // Set before the file is created, so it stays true even if the creation fails.
    dropReserved_ = true;
    const auto path = folder + '/' + name_ + partSuffix.toString();
    if (createExclusively(path))
        reservedPath_ = path;
    co_return !reservedPath_.isEmpty();
}

void DesktopImageDrag::deleteReservation()
{
    if (!reservedPath_.isEmpty())
        deleteTemporary(std::exchange(reservedPath_, {}));
}

} // namespace jorvex
