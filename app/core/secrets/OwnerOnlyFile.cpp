#include "core/secrets/OwnerOnlyFile.h"

#include "core/secrets/SecretStore.h"

#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw SecretStoreError("cannot write protected storage: " + file.errorString().toStdString());
}

} // namespace jorvex
