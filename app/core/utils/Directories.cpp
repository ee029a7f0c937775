/*
 * Resolves the per-user folders and creates them as they are asked for. One helper picks the root,
 * from the platform's location or from JORVEX_PROFILE_DIR, and the data and temp folders are made
 * beneath the roots it returns. A failed creation is logged, and the path is returned all the
 * same.
 */
#include "core/utils/Directories.h"

#include "core/utils/Log.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>

namespace jorvex {
namespace {

QString applicationFolder(QStandardPaths::StandardLocation location, const QString& nameInProfile)
{
    const auto profile = qEnvironmentVariable("JORVEX_PROFILE_DIR");
    const auto path = profile.isEmpty() ? QStandardPaths::writableLocation(location) + "/com.jvx.jorvex"
                                        : QDir(profile).absoluteFilePath(nameInProfile);
    // Permissions are set only when the folder is missing, so those of an existing one stay as
    // they are.
    if (!QFileInfo::exists(path))
        QFile::setPermissions(ensureDirectory(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

QString appSupportDirectory()
{
    return applicationFolder(QStandardPaths::GenericDataLocation, "support");
}

QString appDataDirectory()
{
    return ensureDirectory(appSupportDirectory() + "/data");
}

QString appCacheDirectory()
{
    return applicationFolder(QStandardPaths::GenericCacheLocation, "cache");
}

QString appTempDirectory()
{
    return ensureDirectory(appCacheDirectory() + "/temp");
}

QString ensureDirectory(const QString& path)
{
    if (!QDir().mkpath(path))
        logLine("Main") << "Could not create" << path;
    return path;
}

bool isDiskFull(const QString& folder)
{
    // With less room than this neither the database nor the preferences can be written.
    constexpr qint64 leastRoom = 1 << 20;
    const QStorageInfo disk(folder);
    // An invalid disk reports -1 bytes, which without the first check would count as full.
    return disk.isValid() && disk.bytesAvailable() < leastRoom;
}

} // namespace jorvex
