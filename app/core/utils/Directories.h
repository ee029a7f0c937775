#pragma once

#include <QString>

// The per-user folders. Each is created on every call, so deleting one while the program runs does no
// harm; a folder that cannot be created shows in the failure to write into it. JORVEX_PROFILE_DIR moves
// them all into one folder, which gives a second client on the same machine its own data.
namespace jorvex {

/// The application's own folder in the user's application-support folder: preferences and secrets.
QString appSupportDirectory();
/// The database and custom emoji.
QString appDataDirectory();
/// The parent of all caches.
QString appCacheDirectory();
QString appTempDirectory();

/// Creates the folder with its missing parents, and returns its path.
QString ensureDirectory(const QString& path);

/// Whether the disk that holds the folder has too little room left to write anything there.
bool isDiskFull(const QString& folder);

} // namespace jorvex
