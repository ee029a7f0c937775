#include "core/services/storage/StoreLock.h"

#include "core/utils/Log.h"

#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include "core/services/storage/platform/windows/ProcessState.h"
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
            .pidNamespace = pidNamespaceOfThisProcess()};
}

bool isLockOfAnEndedProcess(const LockRecord& lock, const ProcessPlace& here, NativeLock native,
                            const std::function<bool(qint64)>& processHasEnded)
{
    // The toolkit locks the file natively right after making it, and only then writes the process's lines
    // into it: a lock whose lines never came, and that nobody holds natively, was left, by a power cut say.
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

StoreLock::StoreLock(const QString& path) : path_(path), file_(path)
{
    // A lock is stale only when its process has ended, however old it is.
    file_.setStaleLockTime(0);
}

bool StoreLock::tryLock()
{
    if (!file_.tryLock() &&
        !(file_.error() == QLockFile::LockFailedError && removeLockThatNamesNoProcess() && file_.tryLock()))
        return false;
    // The toolkit writes the process's id as its own namespace knows it. What that id means to another
    // process, that namespace tells. A lock without it, should the line not be written, is only respected
    // more.
    if (const auto ours = pidNamespaceOfThisProcess(); ours && !ours->isEmpty()) {
        QFile lock(path_);
        if (!lock.open(QIODevice::WriteOnly | QIODevice::Append) ||
            lock.write(*ours + '\n') != ours->size() + 1 || !lock.flush())
            logLine("Main") << "The store's lock does not name its process id namespace";
    }
    return true;
}

bool StoreLock::isLeftByAnEndedProcess() const
{
    QFile lock(path_);
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    return isLockOfAnEndedProcess(readLockRecord(lock.read(4096)), ProcessPlace::ofThisProcess(),
                                  nativeLock(), processHasEnded);
}

/// The toolkit takes over a lock whose lines name a process that has ended, and leaves one that names none
/// for ever. This removes such a lock as the toolkit removes its own: one remover at a time, under the native
/// lock, and only the file that was judged.
bool StoreLock::removeLockThatNamesNoProcess()
{
#ifdef Q_OS_WIN
    return false;
#else
    QLockFile remover(path_ + ".rmlock");
    if (!remover.tryLock())
        return false;
    const auto name = QFile::encodeName(path_);
    const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    bool removed = false;
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        char lines[4096];
        const auto length = ::read(file, lines, sizeof lines);
        struct stat judged = {}, named = {};
        const auto record = readLockRecord(QByteArray(lines, qMax<qsizetype>(length, 0)));
        if (length >= 0 && record.processId <= 0 &&
            isLockOfAnEndedProcess(record, ProcessPlace::ofThisProcess(), NativeLock::free,
                                   processHasEnded) &&
            ::fstat(file, &judged) == 0 && ::stat(name.constData(), &named) == 0 &&
            judged.st_dev == named.st_dev && judged.st_ino == named.st_ino)
            removed = ::unlink(name.constData()) == 0;
    }
    ::close(file);
    if (removed)
        logLine("Main") << "The store's lock named no process and nobody held it, so it was removed";
    return removed;
#endif
}

/// Taking the native lock for a moment needs no room on the disk, so a full disk does not keep it from
/// telling.
NativeLock StoreLock::nativeLock() const
{
#ifdef Q_OS_WIN
    return NativeLock::unknown;
#else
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
#endif
}

} // namespace jorvex
