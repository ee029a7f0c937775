#include "core/utils/ProfileLock.h"

#include "core/utils/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include "core/utils/platform/windows/LockFiles.h"
#include "core/utils/platform/windows/ProcessState.h"

#include <QDir>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace jorvex {
namespace {

/// The kernel names a process id namespace so, with the number of its inode.
constexpr QByteArrayView namespacePrefix = "pid:[";

bool processHasEnded(qint64 id)
{
#ifdef Q_OS_WIN
    return win32::processHasEnded(static_cast<unsigned long>(id));
#else
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
#endif
}

std::optional<QByteArray> pidNamespaceOfThisProcess()
{
#ifdef Q_OS_LINUX
    char name[64];
    const auto length = ::readlink("/proc/self/ns/pid", name, sizeof name);
    return length > 0 ? QByteArray(name, length) : QByteArray();
#else
    return std::nullopt;
#endif
}

#ifndef Q_OS_WIN
/// The name that the toolkit writes of a program into its locks: that of its file, without the mark of a file
/// that has been replaced since it started.
QByteArray programNameOf(qint64 id)
{
#ifdef Q_OS_LINUX
    auto file = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(id));
    if (const QString deleted = " (deleted)"; file.endsWith(deleted))
        file.chop(deleted.size());
    return QFileInfo(file).fileName().toUtf8();
#else
    if (id != QCoreApplication::applicationPid() || !QCoreApplication::instance())
        return {};
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
#endif
}

/// One remover of a left lock at a time: the holder of the native lock on `<lock>.rmlock`. That lock ends
/// with its process, so a file of that name that a power cut left, empty or not, keeps nobody out.
class Remover {
public:
    explicit Remover(const QString& lockPath) : name_(QFile::encodeName(lockPath + ".rmlock"))
    {
        // A remover that has just finished removes the file that it held: the one taken must be the one
        // named.
        for (int round = 0; round < 3 && file_ < 0; ++round) {
            const int file = ::open(name_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (file < 0)
                return;
            if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
                ::close(file);
                return;
            }
            struct stat held = {}, named = {};
            if (::fstat(file, &held) == 0 && ::stat(name_.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                file_ = file;
            else
                ::close(file);
        }
    }
    ~Remover()
    {
        if (file_ < 0)
            return;
        ::unlink(name_.constData());
        ::close(file_);
    }
    Remover(const Remover&) = delete;
    Remover& operator=(const Remover&) = delete;

    bool holds() const { return file_ >= 0; }

private:
    QByteArray name_;
    int file_ = -1;
};
#endif

} // namespace

LockRecord readLockRecord(const QByteArray& contents)
{
    auto lines = contents.split('\n');
    for (auto& line : lines)
        line = line.trimmed();
    LockRecord record;
    bool isNumber = false;
    record.processId = lines.value(0).toLongLong(&isNumber);
    if (!isNumber)
        record.processId = 0;
    record.programName = lines.value(1);
    record.hostName = lines.value(2);
    record.machineId = lines.value(3);
    record.bootId = lines.value(4);
    // The lines after the toolkit's own, which a later toolkit might add to.
    for (qsizetype line = 5; line < lines.size(); ++line) {
        if (lines[line].startsWith(namespacePrefix) && lines[line].endsWith(']'))
            record.pidNamespace = lines[line];
    }
    return record;
}

ProcessPlace ProcessPlace::ofThisProcess()
{
    return {.machineId = QSysInfo::machineUniqueId(),
            .bootId = QSysInfo::bootUniqueId(),
            .pidNamespace = pidNamespaceOfThisProcess(),
            .hostName = QSysInfo::machineHostName().toUtf8()};
}

bool isLockOfAnEndedProcess(const LockRecord& lock, const ProcessPlace& here, NativeLock native,
                            const std::function<bool(qint64)>& processHasEnded)
{
    // This program makes a lock whole before it is seen: one whose lines are not there, and that nobody
    // holds natively, was left, by a power cut say.
    if (lock.processId <= 0)
        return native == NativeLock::free;
    if (native == NativeLock::held)
        return false;
    // A machine that cannot name itself is no proof; neither is a host name, which two machines may share.
    if (lock.machineId.isEmpty() || lock.machineId != here.machineId)
        return false;
    // Where the system tells no boots apart, both are empty.
    if (lock.bootId != here.bootId)
        return false;
    if (here.pidNamespace) {
        const bool sameNamespace = lock.pidNamespace.isEmpty() ? native == NativeLock::free
                                                               : !here.pidNamespace->isEmpty() &&
                                                                     lock.pidNamespace == *here.pidNamespace;
        if (!sameNamespace)
            return false;
    }
    return processHasEnded(lock.processId);
}

bool mayTakeOverLock(const LockRecord& lock, const ProcessPlace& here)
{
    if (lock.processId <= 0)
        return true;
    if (!lock.hostName.isEmpty() && lock.hostName != here.hostName)
        return false;
    return lock.machineId.isEmpty() || here.machineId.isEmpty() || lock.machineId == here.machineId;
}

ProfileLock::ProfileLock(const QString& path)
    : path_(path)
#ifdef Q_OS_WIN
      ,
      file_(path)
#endif
{
#ifdef Q_OS_WIN
    // A lock is stale only when its process has ended, however old it is.
    file_.setStaleLockTime(0);
#endif
}

ProfileLock::~ProfileLock()
{
    unlock();
}

bool ProfileLock::lock(std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    std::chrono::milliseconds pause{1};
    while (!tryLock()) {
        if (error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(pause.count(), deadline.remainingTime())));
        pause = std::min(pause * 2, std::chrono::milliseconds{32});
    }
    return true;
}

bool ProfileLock::isLocked() const
{
#ifdef Q_OS_WIN
    return file_.isLocked();
#else
    return file_ >= 0;
#endif
}

QLockFile::LockError ProfileLock::error() const
{
#ifdef Q_OS_WIN
    return file_.error();
#else
    return error_;
#endif
}

bool ProfileLock::isLeftByAnEndedProcess() const
{
    QFile lock(path_);
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    return isLockOfAnEndedProcess(readLockRecord(lock.read(4096)), ProcessPlace::ofThisProcess(),
                                  nativeLock(), processHasEnded);
}

#ifdef Q_OS_WIN

bool ProfileLock::tryLock()
{
    if (file_.isLocked() || file_.tryLock())
        return true;
    // The toolkit's lock file is open while it is held, and only for reading by others: one that nobody has
    // open was left, by a power cut or a process that has ended, whatever it names.
    if (file_.error() != QLockFile::LockFailedError ||
        !win32::removeFileThatNobodyHasOpen(QDir::toNativeSeparators(path_).toStdWString().c_str()))
        return false;
    logLine("Main") << "A lock of the profile that nobody held was taken over:"
                    << QFileInfo(path_).fileName();
    return file_.tryLock();
}

void ProfileLock::unlock()
{
    file_.unlock();
}

NativeLock ProfileLock::nativeLock() const
{
    return NativeLock::unknown;
}

#else

bool ProfileLock::tryLock()
{
    if (file_ >= 0)
        return true;
    // Once past a lock that was left, the next try meets only a lock that another process has just made.
    for (int round = 0; round < 2; ++round) {
        error_ = make();
        if (error_ != QLockFile::LockFailedError)
            return error_ == QLockFile::NoError;
        if (!removeLeftLock())
            return false;
    }
    return false;
}

void ProfileLock::unlock()
{
    if (file_ < 0)
        return;
    // Removed while still held natively, so that nobody can judge it between its letting go and its going.
    if (::unlink(QFile::encodeName(path_).constData()) != 0)
        logLine("Main") << "A lock of the profile could not be removed:" << QFileInfo(path_).fileName();
    ::close(file_);
    file_ = -1;
    error_ = QLockFile::NoError;
}

/// Writes the record into a file of its own, locks it natively and only then gives it the lock's name, which
/// fails where another lock has that name: nobody sees the lock before it is whole.
QLockFile::LockError ProfileLock::make()
{
    const auto place = ProcessPlace::ofThisProcess();
    const auto processId = QCoreApplication::applicationPid();
    QByteArray record = QByteArray::number(processId) + '\n' + programNameOf(processId) + '\n' +
                        place.hostName + '\n' + place.machineId + '\n' + place.bootId + '\n';
    // What the id means to another process, its namespace tells.
    if (place.pidNamespace && !place.pidNamespace->isEmpty())
        record += *place.pidNamespace + '\n';

    const auto name = QFile::encodeName(path_);
    QByteArray making = name + ".XXXXXX";
    const int file = ::mkostemp(making.data(), O_CLOEXEC);
    if (file < 0)
        return errno == EACCES || errno == EROFS || errno == EPERM ? QLockFile::PermissionError
                                                                   : QLockFile::UnknownError;
    const auto fail = [&](QLockFile::LockError error) {
        ::unlink(making.constData());
        ::close(file);
        return error;
    };
    ::fchmod(file, 0644);
    if (::flock(file, LOCK_EX | LOCK_NB) != 0)
        return fail(QLockFile::UnknownError);
    qsizetype written = 0;
    while (written < record.size()) {
        const auto length = ::write(file, record.constData() + written, record.size() - written);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return fail(QLockFile::UnknownError); // The disk is full.
        written += length;
    }
    // A power cut then leaves the lock with its lines or none.
    ::fdatasync(file);
    if (::link(making.constData(), name.constData()) != 0) {
        const int cause = errno;
        return fail(cause == EEXIST                                       ? QLockFile::LockFailedError
                    : cause == EACCES || cause == EROFS || cause == EPERM ? QLockFile::PermissionError
                                                                          : QLockFile::UnknownError);
    }
    ::unlink(making.constData());
    file_ = file;
    return QLockFile::NoError;
}

/// Removes the lock on the disk when nobody holds it natively and it was written on this host and machine, or
/// names no process: one remover at a time, and only the file that was judged.
bool ProfileLock::removeLeftLock()
{
    const Remover remover(path_);
    if (!remover.holds())
        return false;
    const auto name = QFile::encodeName(path_);
    const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT; // Let go of meanwhile: the next try may take it.
    bool removed = false;
    LockRecord record;
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        char lines[4096];
        const auto length = ::read(file, lines, sizeof lines);
        struct stat judged = {}, named = {};
        record = readLockRecord(QByteArray(lines, qMax<qsizetype>(length, 0)));
        if (length >= 0 && mayTakeOverLock(record, ProcessPlace::ofThisProcess()) &&
            ::fstat(file, &judged) == 0 && ::stat(name.constData(), &named) == 0 &&
            judged.st_dev == named.st_dev && judged.st_ino == named.st_ino)
            removed = ::unlink(name.constData()) == 0;
    }
    ::close(file);
    if (removed)
        logLine("Main").nospace() << "A lock of the profile that nobody held was taken over, for it named "
                                  << (record.processId > 0 ? "a process that no longer held it"
                                                           : "no process")
                                  << ": " << QFileInfo(path_).fileName();
    return removed;
}

/// Taking the native lock for a moment needs no room on the disk, so a full disk does not keep it from
/// telling.
NativeLock ProfileLock::nativeLock() const
{
    const int file = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return NativeLock::unknown;
    NativeLock state = NativeLock::unknown;
    if (::flock(file, LOCK_EX | LOCK_NB) == 0)
        state = NativeLock::free;
    else if (errno == EWOULDBLOCK)
        state = NativeLock::held;
    ::close(file);
    return state;
}

#endif

} // namespace jorvex
