/*
 * Stands in for the desktop's launcher: a launch is recorded and succeeds only while
 * hasApplication is true, whereas a reveal is recorded and succeeds every time.
 */
#include "support/attachments/RecordingLauncher.h"

namespace jorvex {

RecordingLauncher& RecordingLauncher::install()
{
    fileLauncherProvider.overrideWith([] { return std::make_unique<RecordingLauncher>(); });
    return static_cast<RecordingLauncher&>(fileLauncherProvider());
}

bool RecordingLauncher::launch(const QString& path)
{
    if (hasApplication)
        launched.append(path);
    return hasApplication;
}

bool RecordingLauncher::reveal(const QString& path)
{
    revealed.append(path);
    return true;
}

} // namespace jorvex
