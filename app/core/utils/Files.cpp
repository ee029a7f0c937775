#include "core/utils/Files.h"

#include <QFileInfo>
#include <QSaveFile>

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
    return file.flush() && ::fsync(file.handle()) == 0;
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

bool writeWholeFile(const QString& path, const QByteArray& bytes,
                    std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && (!permissions || file.setPermissions(*permissions)) &&
           file.write(bytes) == bytes.size() && file.commit();
}

bool writeDurably(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && syncFile(file) &&
           file.commit() && syncFolderOf(path);
}

bool removeDurably(const QString& path)
{
    return QFile::remove(path) && syncFolderOf(path);
}

} // namespace jorvex
