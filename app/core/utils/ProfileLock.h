#pragma once

#include <QLockFile>

#include <chrono>
#include <functional>
#include <optional>

namespace jorvex {

/// What a lock file of the profile tells of the process that wrote it. The toolkit writes its process id, the
/// program's and the host's names, the machine's id and the boot's id, a line each; this program adds the
/// process id namespace that the id belongs to, which lock files of its earlier versions lack.
struct LockRecord {
    qint64 processId = 0;
    QByteArray machineId;
    QByteArray bootId;
    /// Empty where the lock names none.
    QByteArray pidNamespace;
    QByteArray programName;
    QByteArray hostName;
};

LockRecord readLockRecord(const QByteArray& contents);

/// Where a process runs, as far as a lock file can tell one place from another.
struct ProcessPlace {
    QByteArray machineId;
    QByteArray bootId;
    /// None where the system has no process id namespaces; empty where this process cannot tell its own.
    std::optional<QByteArray> pidNamespace;
    QByteArray hostName;

    static ProcessPlace ofThisProcess();
};

/// The system's own lock on the lock file, which is taken with the file and which ends with its holder.
enum class NativeLock { free, held, unknown };

/// Whether a lock was left by a process that has ended: one written on this machine, in this boot and in this
/// process id namespace, naming an id that no process has any more, and whose native lock nobody holds. A
/// lock that names no namespace is taken as one of this namespace only where its native lock is free. So is
/// one that names no process, which a power cut leaves. Every other lock is respected, for its process id may
/// mean another process here.
bool isLockOfAnEndedProcess(const LockRecord& lock, const ProcessPlace& here, NativeLock native,
                            const std::function<bool(qint64)>& processHasEnded);

/// Whether a lock whose native lock is free may be taken over: one written on this host and machine, whatever
/// process it names, since the native lock ends with the process that held it, and one that names no process.
/// A lock of another host or machine is left alone: a native lock taken there need not be seen here.
bool mayTakeOverLock(const LockRecord& lock, const ProcessPlace& here);

/// A lock file of the profile, which one process at a time holds: the database's, the protected store's and
/// the preferences'. Its file becomes visible only with its record written and its native lock taken, so
/// that a lock file that names no process and that nobody holds natively is one that was left, by a power
/// cut say, never one still being made. A lock file that no process holds natively is taken over at once,
/// whatever it names: the process id that it names may be another's by now.
class ProfileLock {
public:
    /// How long a wait for a lock that another process holds may keep the thread that waits.
    static constexpr std::chrono::milliseconds aMoment{1000};

    explicit ProfileLock(const QString& path);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    /// Takes the lock when nobody holds it: a lock file that no process holds natively is taken over at once.
    bool tryLock();
    /// Tries until the lock is taken, for a moment at most: a holder keeps it only while it writes.
    bool lock(std::chrono::milliseconds patience = aMoment);
    void unlock();
    bool isLocked() const;
    /// Why the last try failed: another holds the lock, the folder cannot be written, or the disk is full.
    QLockFile::LockError error() const;
    /// Whether the lock on the disk, which this process does not hold, was left by a process that has ended.
    bool isLeftByAnEndedProcess() const;

private:
    NativeLock nativeLock() const;

    QString path_;
#ifdef Q_OS_WIN
    QLockFile file_;
#else
    QLockFile::LockError make();
    bool removeLeftLock();

    int file_ = -1;
    QLockFile::LockError error_ = QLockFile::NoError;
#endif
};

} // namespace jorvex
