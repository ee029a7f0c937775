#include "core/utils/Files.h"

#include "core/utils/Directories.h"

#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace jorvex {
namespace {

/// Windows has the file flushed to the disk as it takes its name, but the error of that goes unheard.
bool syncFile(QFileDevice& file)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return true;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

/// A file's name lies in its folder, which reaches the disk in its own time. Windows writes names through.
bool syncFolderOf(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
#endif
}

} // namespace

FileReplacement::FileReplacement(const QString& target, Durability durability)
    : file_(target), durability_(durability)
{
}

FileReplacement::~FileReplacement()
{
    cancel();
}

bool FileReplacement::open(std::optional<QFileDevice::Permissions> permissions)
{
    // Unbuffered, so that each write meets the disk, and its failure, while it is checked.
    failed_ = !file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
              (permissions && !file_.setPermissions(*permissions));
    return failed_ ? noteFailure() : true;
}

bool FileReplacement::write(const QByteArray& bytes)
{
    if (failed_)
        return false;
    failed_ = !file_.isOpen() || file_.write(bytes) != bytes.size();
    return failed_ ? noteFailure() : true;
}

bool FileReplacement::noteFailure()
{
    // The toolkit tells a write that found no room apart as a failure of resources.
    foundNoRoom_ = foundNoRoom_ || file_.error() == QFileDevice::ResourceError;
    return false;
}

bool FileReplacement::finishWriting()
{
    const bool finished = !failed_ && file_.isOpen() && file_.flush() &&
                          file_.error() == QFileDevice::NoError &&
                          (durability_ == Durability::written || syncFile(file_));
    return finished || noteFailure();
}

bool FileReplacement::commit()
{
    if (!finishWriting()) {
        cancel();
        return false;
    }
    const auto target = file_.fileName();
    return file_.commit() && (durability_ == Durability::written || syncFolderOf(target));
}

void FileReplacement::cancel()
{
    if (!file_.isOpen())
        return;
    failed_ = true;
    // A cancelled save file removes its temporary file as it is committed.
    file_.cancelWriting();
    (void)file_.commit();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes,
                    std::optional<QFileDevice::Permissions> permissions)
{
    FileReplacement file(path);
    return file.open(permissions) && file.write(bytes) && file.commit();
}

bool writeDurably(const QString& path, const QByteArray& bytes)
{
    FileReplacement file(path, FileReplacement::Durability::durable);
    return file.open() && file.write(bytes) && file.commit();
}

bool removeDurably(const QString& path)
{
    return QFile::remove(path) && syncFolderOf(path);
}

bool writeDurablyInItsRoom(const QString& path, const QByteArray& bytes,
                           std::optional<QFileDevice::Permissions> permissions)
{
    const auto write = [&] {
        FileReplacement file(path, FileReplacement::Durability::durable);
        return file.open(permissions) && file.write(bytes) && file.commit();
    };
    if (write())
        return true;
    // Removing the file takes no room, and leaves at least as much as the bytes need.
    const QFileInfo old(path);
    if (!old.exists() || old.size() < bytes.size() || !isDiskFull(old.absolutePath()))
        return false;
    return removeDurably(path) && write();
}

bool emptyDurably(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) && syncFile(file) &&
           syncFolderOf(path);
}

} // namespace jorvex
