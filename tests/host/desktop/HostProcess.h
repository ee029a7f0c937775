#pragma once

#include "host/ChannelTest.h"

#include <QProcess>

namespace jorvex::host {

/// The real executable, in a folder of its own.
class HostProcess : public QProcess {
public:
    /// A point of the window where it first appears.
    static constexpr QPoint inside{200, 400};

    HostProcess()
    {
        QFile::copy(hostDataFolder() + "/../jorvex", folder_.filePath("jorvex"));
        setProgram(folder_.filePath("jorvex"));
    }

    ~HostProcess() override
    {
        kill();
        waitForFinished();
    }

    /// Runs it with the probe as its application module, and waits for the probe's green window.
    void startWithProbe(const QStringList& arguments = {})
    {
        QDir(folder_.path()).mkdir("data");
        QFile::link(QCoreApplication::applicationDirPath() + "/host_probe.so",
                    folder_.filePath("data/app.so"));
        setArguments(arguments);
        start();
        EXPECT_EVENTUALLY(screenColour(inside), Eq("#00ff00"));
    }

    QStringList lines()
    {
        output_ += readAllStandardOutput();
        return QString(output_).split('\n', Qt::SkipEmptyParts);
    }

    /// The last line it wrote, or nothing while it has written none: its window can show before its first
    /// line arrives.
    QString lastLine()
    {
        const auto all = lines();
        return all.isEmpty() ? QString() : all.last();
    }

private:
    QTemporaryDir folder_;
    QByteArray output_;
};

} // namespace jorvex::host
