#pragma once

#include "shared/attachments/FileLauncher.h"

#include <QStringList>

namespace jorvex {

/// Notes what would have been handed to the desktop.
class RecordingLauncher : public FileLauncher {
public:
    /// Puts one into the current container; call it before any file is opened.
    static RecordingLauncher& install();

    bool launch(const QString& path) override;
    bool reveal(const QString& path) override;

    bool hasApplication = true;
    QStringList launched;
    QStringList revealed;
};

} // namespace jorvex
