#include "core/secrets/OwnerOnlyFile.h"

#include "core/secrets/SecretStore.h"
#include "core/utils/Files.h"

#include <QFile>

namespace jorvex {

std::optional<QByteArray> readOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw SecretStoreError("cannot read protected storage: " + file.errorString().toStdString());
    return file.readAll();
}

void writeOwnerOnlyFile(const QString& path, const QByteArray& bytes)
{
    if (!writeWholeFile(path, bytes, QFile::ReadOwner | QFile::WriteOwner))
        throw SecretStoreError("cannot write protected storage");
}

void shrinkOwnerOnlyFile(const QString& path, const QByteArray& bytes)
{
    if (!writeDurablyInItsRoom(path, bytes, QFile::ReadOwner | QFile::WriteOwner))
        throw SecretStoreError("cannot write protected storage");
}

} // namespace jorvex
