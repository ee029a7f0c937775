#include "tools/devserver/Files.h"

#include <QDir>
#include <QSaveFile>

namespace jorvex::devserver {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    // Unbuffered, so that a disk with no room fails the write: a save file that holds a write back and then
    // finds no room still gives the file its name, empty.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file.write(bytes) != bytes.size() ||
        !file.commit())
        throw std::runtime_error(QString("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace jorvex::devserver
