#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace jorvex {

/// The media server, run for one test with a configuration of its own. It only works inside the network
/// that scripts/with-media-net makes, which the tests that use it are launched in.
class MediaServerProcess {
public:
    /// Starts it and waits until it takes signalling; throws when it does not.
    explicit MediaServerProcess(quint16 port = 8188);
    ~MediaServerProcess();

    QUrl url() const { return QUrl(QString("ws://127.0.0.1:%1").arg(port_)); }
    /// Where the token secret and the room key lie, as the development server reads them.
    QString folder() const { return folder_.path(); }
    QByteArray tokenSecret() const;
    QByteArray roomKey() const;
    /// What it has logged so far.
    QString log() const;

    /// Ends it at once, as a crash would.
    void kill();
    /// Starts it again after kill(), with the same secrets and no rooms.
    void restart();
    /// Stops and resumes it without closing its connections, as a hung server would.
    void freeze();
    void thaw();

private:
    void start();

    quint16 port_;
    QTemporaryDir folder_;
    QProcess process_;
};

} // namespace jorvex
