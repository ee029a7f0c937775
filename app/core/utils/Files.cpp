#include "core/utils/Files.h"

#include "core/utils/Directories.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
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

/// Gives the file the other's name, in one step, in place of whatever had that name.
bool renameOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return ::MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                         reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

/// A second name for the file, which keeps its blocks once the first name is given to another file.
bool linkAs(const QString& path, const QString& link)
{
#ifdef Q_OS_WIN
    return ::CreateHardLinkW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(link).utf16()),
                             reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                             nullptr) != 0;
#else
    return ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}

/// The room kept beside a file; the same room while a rewrite writes into it; and the file that a rewrite
/// replaced, on its way to become the room for the next.
QString roomOf(const QString& path)
{
    return path + ".room";
}

QString roomTakenOf(const QString& path)
{
    return path + ".room.new";
}

QString roomReplacedOf(const QString& path)
{
    return path + ".room.old";
}

/// Writes zeros from where the file stands up to that size, on the disk where a crash does not take them.
bool writeZeros(QFile& file, qint64 size)
{
    const QByteArray zeros(64 * 1024, '\0');
    for (qint64 left = size - file.pos(); left > 0; left -= zeros.size()) {
        const auto piece = qMin<qint64>(left, zeros.size());
        if (file.write(zeros.constData(), piece) != piece)
            return false;
    }
    return syncFile(file);
}

/// The file that a rewrite replaced becomes the room for the next: zeros over all it held, in the blocks it
/// holds already. Where that fails, it goes, so that nothing of what it held stays under a name.
void turnIntoRoom(const QString& replaced, const QString& room)
{
    QFile file(replaced);
    if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) && writeZeros(file, file.size())) {
        file.close();
        if (renameOver(replaced, room) && syncFolderOf(room))
            return;
    }
    file.close();
    QFile::remove(replaced);
}

/// Writes the bytes into the room kept beside the file, which takes no more of the disk, and gives that the
/// file's name. A process that ends at any step leaves the old file or the new one under the name.
bool rewriteInTheRoom(const QString& path, const QByteArray& bytes,
                      std::optional<QFileDevice::Permissions> permissions)
{
    const auto room = roomOf(path);
    const auto taken = roomTakenOf(path);
    // Taken by one rewrite at a time: another that finds no room beside the file fails as it would have.
    if (!renameOver(room, taken))
        return false;
    const auto giveBack = [&] {
        renameOver(taken, room);
        return false;
    };
    {
        QFile file(taken);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || file.size() < bytes.size() ||
            (permissions && !file.setPermissions(*permissions)) || file.write(bytes) != bytes.size() ||
            !file.resize(bytes.size()) || !syncFile(file))
            return giveBack();
    }
    // The old file's blocks, kept under a name of their own, are the room for the next rewrite.
    const auto replaced = roomReplacedOf(path);
    QFile::remove(replaced);
    const bool keepsOld = linkAs(path, replaced);
    if (!renameOver(taken, path)) {
        if (keepsOld)
            QFile::remove(replaced);
        return giveBack();
    }
    const bool durable = syncFolderOf(path);
    if (keepsOld)
        turnIntoRoom(replaced, room);
    return durable;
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
    {
        FileReplacement file(path, FileReplacement::Durability::durable);
        if (file.open(permissions) && file.write(bytes) && file.commit()) {
            keepRoomFor(path, permissions);
            return true;
        }
    }
    // Never by removing the old file first: on a full disk, whatever else writes takes the room it frees.
    const QFileInfo old(path);
    return old.exists() && isDiskFull(old.absolutePath()) && rewriteInTheRoom(path, bytes, permissions);
}

bool keepRoomFor(const QString& path, std::optional<QFileDevice::Permissions> permissions)
{
    // What a rewrite cut short left: the new file or the old one, neither of which is the room any more.
    QFile::remove(roomTakenOf(path));
    QFile::remove(roomReplacedOf(path));
    const QFileInfo target(path);
    if (!target.exists())
        return false;
    if (const QFileInfo kept(roomOf(path)); kept.exists() && kept.size() >= target.size())
        return true;
    QFile room(roomOf(path));
    const bool isNew = !room.exists();
    if (!room.open(QIODevice::ReadWrite | QIODevice::Unbuffered) ||
        (isNew && permissions && !room.setPermissions(*permissions)))
        return false;
    // Zeros, not a hole: a file with holes holds no blocks for them.
    return room.seek(room.size()) && writeZeros(room, target.size()) && (!isNew || syncFolderOf(path));
}

bool emptyDurably(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) && syncFile(file) &&
           syncFolderOf(path);
}

} // namespace jorvex
