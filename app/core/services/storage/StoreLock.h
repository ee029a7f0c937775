#pragma once

#include <QLockFile>

#include <functional>
#include <optional>

namespace jorvex {

/// What the store's lock file tells of the process that wrote it. The toolkit writes its process id, the
/// program's and the host's names, the machine's id and the boot's id, a line each; this program adds the
/// process id namespace that the id belongs to, which lock files of its earlier versions lack.
struct LockRecord {
    qint64 processId = 0;
    QByteArray machineId;
    QByteArray bootId;
    /// Empty where the lock names none.
    QByteArray pidNamespace;
};

LockRecord readLockRecord(const QByteArray& contents);

/// Where a process runs, as far as a lock file can tell one place from another.
struct ProcessPlace {
    QByteArray machineId;
    QByteArray bootId;
    /// None where the system has no process id namespaces; empty where this process cannot tell its own.
    std::optional<QByteArray> pidNamespace;

    static ProcessPlace ofThisProcess();
};

/// The system's own lock on the lock file, which the toolkit takes with the file and which ends with its
/// holder.
enum class NativeLock { free, held, unknown };

/// Whether a lock was left by a process that has ended: one written on this machine, in this boot and in this
/// process id namespace, naming an id that no process has any more, and whose native lock nobody holds. A
/// lock that names no namespace is taken as one of this namespace only where its native lock is free. So is
/// one that names no process, which a power cut between its making and its first write leaves. Every other
/// lock is respected, for its process id may mean another process here.
bool isLockOfAnEndedProcess(const LockRecord& lock, const ProcessPlace& here, NativeLock native,
                            const std::function<bool(qint64)>& processHasEnded);

/// The store's lock file: the toolkit's, with the process's namespace written into it, and a judgement of a
/// lock that another process left.
class StoreLock {
public:
    explicit StoreLock(const QString& path);

    /// Takes the lock when nobody holds it, when the toolkit judges it left by a process that has ended, or
    /// when it names no process and its native lock is free.
    bool tryLock();
    bool isLocked() const { return file_.isLocked(); }
    QLockFile::LockError error() const { return file_.error(); }
    /// Whether the lock on the disk, which this process does not hold, was left by a process that has ended.
    bool isLeftByAnEndedProcess() const;

private:
    NativeLock nativeLock() const;
    bool removeLockThatNamesNoProcess();

    QString path_;
    QLockFile file_;
};

} // namespace jorvex
