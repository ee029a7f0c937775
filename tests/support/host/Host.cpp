/*
 * Locates the host's data folder relative to the test executable and runs helper programs; the
 * pointer helpers go through runProgram(), so a failing xdotool fails the test too.
 */
#include "support/host/Host.h"

#include <QProcess>

namespace jorvex {

QString hostDataFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin/data");
}

QByteArray runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    const bool ended = waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60s);
    // UnknownError is what QProcess reports when no error has occurred, so a failed start or a
    // crash is caught here as well.
    EXPECT_TRUE(ended && process.error() == QProcess::UnknownError && process.exitCode() == 0)
        << qPrintable(program + ' ' + arguments.join(' ')) << ": "
        << process.readAllStandardError().constData();
    return process.readAllStandardOutput();
}

void xdotool(const QString& commands)
{
    runProgram("xdotool", commands.split(' '));
}

void movePointer(QPoint point)
{
    xdotool(QString("mousemove %1 %2").arg(point.x()).arg(point.y()));
}

} // namespace jorvex
