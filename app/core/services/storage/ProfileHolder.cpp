#include "core/services/storage/ProfileHolder.h"

#include "core/utils/Log.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_WIN
#include "core/utils/platform/windows/ProcessState.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace jorvex {
namespace {

constexpr QByteArrayView showRequest = "show\n";
constexpr QByteArrayView shownAnswer = "shown\n";
/// The answer of a holder that quits: it closes the connection once it has given up the profile.
constexpr QByteArrayView lettingGoAnswer = "going\n";
/// How long a holder that has just taken the lock may take to listen, and one that is busy starting to
/// answer: its answer comes from its event loop, which runs once its window is made.
constexpr int holderStartLimitMs = 15'000;
/// How long a holder that quits may take to let go of the profile: its quit waits for a sign-out under way
/// and for a call or meeting to be left, each of which bounds its own waits.
constexpr int lettingGoLimitMs = 60'000;
constexpr int connectLimitMs = 1'000;
/// How often a start looks again for a holder that has taken the lock but does not listen yet.
constexpr unsigned long retryMs = 20;

enum class Reached {
    nobody,
    /// A process that the profile's lock does not name listens under the holder's name.
    notTheHolder,
    shown,
    unanswered,
    /// The holder has let go of the profile, or was going as it was asked.
    gone,
};

/// The id of the process at the other end of a connected socket, as this process knows it; 0 where unknown.
qint64 peerProcessId(const QLocalSocket& socket)
{
#if defined(Q_OS_LINUX)
    ucred peer = {};
    socklen_t length = sizeof peer;
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) !=
        0)
        return 0;
    return peer.pid;
#elif defined(Q_OS_WIN)
    return win32::pipeServerProcessId(reinterpret_cast<void*>(socket.socketDescriptor()));
#else
    Q_UNUSED(socket);
    return 0;
#endif
}

/// The process that the profile's lock names; 0 where it names none or is not there.
qint64 lockHolderId(const QString& lockPath)
{
    QFile file(lockPath);
    return file.open(QIODevice::ReadOnly) ? readLockRecord(file.read(4096)).processId : 0;
}

/// Asks the holder that listens there to show its window. Only the process that the profile's lock names is
/// asked, for anyone may take a name: on Windows a pipe's name is one for the whole machine.
Reached askToShow(const QString& name, const QString& lockPath)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(connectLimitMs))
        return Reached::nobody;
    // The holder takes the lock before it listens, so the lock names it by now.
    if (const auto peer = peerProcessId(socket); peer <= 0 || peer != lockHolderId(lockPath))
        return Reached::notTheHolder;
    socket.write(showRequest.data(), showRequest.size());
    const QDeadlineTimer limit(holderStartLimitMs);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !limit.hasExpired())
        socket.waitForReadyRead(int(limit.remainingTime()));
    if (!socket.canReadLine())
        return socket.state() == QLocalSocket::ConnectedState ? Reached::unanswered : Reached::gone;
    const auto answer = socket.readLine();
    if (answer == shownAnswer)
        return Reached::shown;
    if (answer != lettingGoAnswer)
        return Reached::unanswered;
    // Its connection ends once it has given up the profile, or with its process.
    const QDeadlineTimer lettingGo(lettingGoLimitMs);
    while (socket.state() == QLocalSocket::ConnectedState && !lettingGo.hasExpired())
        socket.waitForDisconnected(int(lettingGo.remainingTime()));
    return socket.state() == QLocalSocket::ConnectedState ? Reached::unanswered : Reached::gone;
}

/// Whether the lock was written in a place that this process cannot reach: another machine, another boot or
/// another process id namespace. A lock that tells nothing of its place, or that is still being made, is not
/// taken for one.
bool namesAnotherPlace(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto lock = readLockRecord(file.read(4096));
    if (lock.processId <= 0)
        return false;
    const auto here = ProcessPlace::ofThisProcess();
    if (!lock.machineId.isEmpty() && lock.machineId != here.machineId)
        return true;
    if (!lock.machineId.isEmpty() && lock.bootId != here.bootId)
        return true;
    return here.pidNamespace && !here.pidNamespace->isEmpty() && !lock.pidNamespace.isEmpty() &&
           lock.pidNamespace != *here.pidNamespace;
}

/// Whether some process holds the lock file natively, which needs no write. Unknown is taken for held.
bool isHeldNatively(const QString& lockPath)
{
#ifdef Q_OS_WIN
    Q_UNUSED(lockPath);
    return true;
#else
    const int file = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool held = ::flock(file, LOCK_EX | LOCK_NB) != 0;
    ::close(file);
    return held;
#endif
}

} // namespace

ProfileHolder::ProfileHolder(const QString& folder) : lock_(folder + '/' + lockName)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (auto* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(*socket); });
            answer(*socket);
        }
    });
}

QString ProfileHolder::serverName(const QString& folder)
{
    const auto canonical = QFileInfo(folder).canonicalFilePath();
    const auto profile =
        QCryptographicHash::hash((canonical.isEmpty() ? QDir(folder).absolutePath() : canonical).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    const auto name = "jorvex-" + QString::fromLatin1(profile);
#ifdef Q_OS_WIN
    // A pipe of the user's session, which the server's options keep to the user.
    return name;
#else
    // The user's runtime folder, which the toolkit makes and keeps for its owner alone.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + name;
#endif
}

ProfileHolder::Claim ProfileHolder::claim(const QString& folder, std::unique_ptr<ProfileHolder>& holder)
{
    const auto name = serverName(folder);
    const auto lockPath = folder + '/' + lockName;
    QDeadlineTimer holderStartLimit(holderStartLimitMs);
    for (;;) {
        // Asking first touches nothing of the profile, where the lock would.
        const auto reached = askToShow(name, lockPath);
        if (reached == Reached::shown)
            return Claim::shownByItsHolder;
        if (reached == Reached::unanswered) {
            logLine("Main") << "The program that holds the profile does not answer";
            return Claim::notAnswering;
        }
        if (reached == Reached::gone) {
            // It has let go, or is about to: the next holder starts afresh.
            holderStartLimit = QDeadlineTimer(holderStartLimitMs);
            continue;
        }
        // A lock of another place that is held goes untouched: even taking it would write beside it.
        if (namesAnotherPlace(lockPath) && isHeldNatively(lockPath)) {
            logLine("Main") << "The profile is held by a program on another machine or in another namespace";
            return Claim::heldElsewhere;
        }
        std::unique_ptr<ProfileHolder> candidate(new ProfileHolder(folder));
        const bool locked = candidate->lock_.tryLock();
        // Where the lock cannot even be made, on a full disk say, the socket alone decides.
        if (locked || candidate->lock_.error() != QLockFile::LockFailedError) {
            if (!locked)
                logLine("Main") << "The profile's lock could not be made; its socket alone keeps it";
            if (candidate->listen(name)) {
                holder = std::move(candidate);
                return Claim::held;
            }
            // A process that the lock does not name keeps the holder's name, where this one cannot take it.
            if (reached == Reached::notTheHolder) {
                logLine("Main") << "A process that does not hold the profile listens in its holder's place";
                return Claim::heldElsewhere;
            }
            // Another process listens, which took the lock at the same moment: it holds the profile.
            continue;
        }
        if (namesAnotherPlace(lockPath)) {
            logLine("Main") << "The profile is held by a program on another machine or in another namespace";
            return Claim::heldElsewhere;
        }
        if (holderStartLimit.hasExpired()) {
            logLine("Main") << "The program that holds the profile cannot be reached";
            return Claim::heldElsewhere;
        }
        // The holder has taken the lock and is about to listen.
        QThread::msleep(retryMs);
    }
}

bool ProfileHolder::listen(const QString& name)
{
    if (server_.listen(name))
        return true;
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(connectLimitMs))
            return false;
        // A socket that nobody answers on was left by a holder that has ended, since this one holds the lock.
        QLocalServer::removeServer(name);
        if (server_.listen(name))
            return true;
    }
    // The profile is held all the same; later starts only cannot reach this one.
    logLine("Main") << "Later starts on the profile cannot reach this one:" << server_.errorString();
    return true;
}

ProfileHolder::~ProfileHolder()
{
    server_.close();
    lock_.unlock();
    // The starts told that this holder quits wait for their connections to end, which end with the server.
}

void ProfileHolder::letGo()
{
    lettingGo_ = true;
}

void ProfileHolder::answer(QLocalSocket& socket)
{
    if (!socket.canReadLine()) {
        if (socket.bytesAvailable() > showRequest.size())
            socket.abort();
        return;
    }
    if (socket.readLine() != showRequest) {
        socket.disconnectFromServer();
        return;
    }
    if (lettingGo_) {
        // Kept open: it ends once the profile is let go.
        logLine("Main") << "A later start on the profile waits until this program has let go of it";
        socket.write(lettingGoAnswer.data(), lettingGoAnswer.size());
        socket.flush();
        return;
    }
    emit showRequested();
    socket.write(shownAnswer.data(), shownAnswer.size());
    socket.flush();
    socket.disconnectFromServer();
}

} // namespace jorvex
