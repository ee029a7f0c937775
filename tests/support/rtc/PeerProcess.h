#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace jorvex {

/// A client in a process of its own that a test starts, steers by lines on its standard input and hears
/// by the lines it writes. Closing its input ends it.
class PeerProcess {
public:
    PeerProcess(const QString& program, const QString& test, const QProcessEnvironment& environment)
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
            while (process.canReadLine())
                said << QString::fromUtf8(process.readLine()).trimmed();
        });
        process.start(program, {"--gtest_filter=" + test});
    }
    ~PeerProcess()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(10'000))
            process.kill();
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    void tell(const QString& command) { process.write((command + '\n').toUtf8()); }
    bool says(const QString& line) const { return said.contains(line); }
    QString lines() const { return said.join(" | "); }

    QProcess process;
    QStringList said;
};

} // namespace jorvex
