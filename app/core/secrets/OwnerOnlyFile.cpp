/*
 * Reads and writes files with owner-only permissions and turns failures to read or replace them
 * into SecretStoreError.
 */
#include "core/secrets/OwnerOnlyFile.h"

#include "core/secrets/SecretStore.h"
#include "core/utils/Files.h"

#include <QFile>

namespace jorvex {
namespace {

constexpr QFileDevice::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

std::optional<QByteArray> readOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    // A missing file is kept apart from an unreadable one: SecretStore takes the former for an
    // empty store, and would otherwise write over secrets that it merely failed to read.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw SecretStoreError("cannot read protected storage: " + file.errorString().toStdString());
    return file.readAll();
}

void writeOwnerOnlyFile(const QString& path, const QByteArray& bytes)
{
    if (!writeWholeFile(path, bytes, ownerOnly))
        throw SecretStoreError("cannot write protected storage");
    // So that a later removal still finds room on a full disk.
    keepRoomFor(path, ownerOnly);
}

void shrinkOwnerOnlyFile(const QString& path, const QByteArray& bytes)
{
    // Unlike a full write, this one may use the room set aside earlier.
    if (!writeDurablyInItsRoom(path, bytes, ownerOnly))
        throw SecretStoreError("cannot write protected storage");
}

void keepRoomForOwnerOnlyFile(const QString& path)
{
    keepRoomFor(path, ownerOnly);
}

} // namespace jorvex
