#include "shared/attachments/FileLauncher.h"

#include <QDesktopServices>
#include <QProcess>

namespace jorvex {

bool FileLauncher::launch(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool FileLauncher::reveal(const QString& path)
{
#ifdef Q_OS_WIN
    // Explorer splits its arguments at commas, so the path is quoted even when it holds no space.
    QProcess explorer;
    explorer.setProgram("explorer");
    explorer.setNativeArguments("/select,\"" + QDir::toNativeSeparators(path) + '"');
    return explorer.startDetached();
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
#endif
}

const Provider<FileLauncher> fileLauncherProvider{Lifetime::process};

} // namespace jorvex
