#pragma once

#include "core/state/Container.h"

namespace jorvex {

/// Hands local files to the desktop. Each call tells whether the desktop took the file.
class FileLauncher {
public:
    virtual ~FileLauncher() = default;

    /// Opens the file in its registered application.
    virtual bool launch(const QString& path);
    /// Shows the file in the file manager, without running it.
    virtual bool reveal(const QString& path);
};

extern const Provider<FileLauncher> fileLauncherProvider;

} // namespace jorvex
