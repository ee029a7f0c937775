#include "support/rtc/MediaServerProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>

#include <csignal>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace jorvex {
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool listens(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    return probe.waitForConnected(200);
}

/// Tells when something in a folder is written: the media server writes its log there as it comes up.
class FolderWrites {
public:
    explicit FolderWrites(const QString& folder) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(watch_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MODIFY);
    }
    ~FolderWrites() { ::close(watch_); }
    FolderWrites(const FolderWrites&) = delete;
    FolderWrites& operator=(const FolderWrites&) = delete;

    /// Blocks until the next write, or until the deadline.
    void await(const QDeadlineTimer& deadline) const
    {
        pollfd ready{.fd = watch_, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, int(std::max<qint64>(deadline.remainingTime(), 0))) <= 0)
            return;
        char events[4096];
        while (::read(watch_, events, sizeof events) > 0) {
        }
    }

private:
    int watch_;
};

} // namespace

MediaServerProcess::MediaServerProcess(quint16 port) : port_(port)
{
    if (!folder_.isValid())
        throw std::runtime_error("no folder for the media server");
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // A test that crashes runs no destructor; the server goes with it rather than outliving the test.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    start();
}

MediaServerProcess::~MediaServerProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    thaw();
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

QByteArray MediaServerProcess::tokenSecret() const
{
    return readAll(folder() + "/token-secret");
}

QByteArray MediaServerProcess::roomKey() const
{
    return readAll(folder() + "/room-key");
}

QString MediaServerProcess::log() const
{
    return QString::fromUtf8(readAll(folder() + "/janus.log"));
}

void MediaServerProcess::kill()
{
    thaw();
    process_.kill();
    process_.waitForFinished();
}

void MediaServerProcess::restart()
{
    if (process_.state() != QProcess::NotRunning)
        kill();
    start();
}

// A process that is not running has the id 0, and a signal to 0 goes to the whole process group: the test
// runner and every test beside this one.
void MediaServerProcess::freeze()
{
    const auto pid = pid_t(process_.processId());
    if (process_.state() != QProcess::Running || pid <= 0)
        throw std::runtime_error("the media server is not running, so it cannot be frozen");
    ::kill(pid, SIGSTOP);
}

void MediaServerProcess::thaw()
{
    const auto pid = pid_t(process_.processId());
    if (process_.state() == QProcess::Running && pid > 0)
        ::kill(pid, SIGCONT);
}

void MediaServerProcess::start()
{
    // Watched before the start, so that no write is missed: the server logs that it listens once it does.
    const FolderWrites writes(folder());
    process_.start(JORVEX_MEDIA_SERVER_SCRIPT, {folder(), QString::number(port_)});
    if (!process_.waitForStarted())
        throw std::runtime_error("the media server did not start");
    const QDeadlineTimer deadline(10'000);
    while (!listens(port_)) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            throw std::runtime_error("the media server did not listen: " + log().toStdString());
        writes.await(deadline);
    }
}

} // namespace jorvex
