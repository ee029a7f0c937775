/*
 * Checks when a store's lock file counts as left behind and may be taken over. A table first feeds
 * lock records, the present place and the state of the native lock to the judgement, with a fixed
 * answer to which process has ended. The fixture then repeats the main cases on real files, where
 * StoreLock reads the record and the native lock itself. Both have to agree that a wrong takeover
 * is worse than a lock that stays: in doubt, a lock is not left.
 */
#include "core/services/storage/StoreLock.h"
#include "support/Testing.h"

#include <QProcess>
#include <QTemporaryDir>

#include <sys/file.h>

namespace jorvex {
namespace {

/// The one process of the table that has ended; 4002 runs.
constexpr qint64 ended = 4001;

// Handed to the judgement in place of a question to the system, so the table does not depend on
// which ids are in use.
bool hasEnded(qint64 id)
{
    return id == ended;
}

TEST(StoreLock, OnlyALockOfAnEndedProcessOfThisMachineBootAndNamespaceIsJudgedLeft)
{
    // The host name is left empty, and records that say "vm" are still judged to be of this place:
    // the machine id decides, not the host name.
    const ProcessPlace here{.machineId = "machine-a", .bootId = "boot-1", .pidNamespace = "pid:[4026531836]"};
    const auto native = NativeLock::free;
    const struct {
        const char* what;
        QByteArray file;
        NativeLock native;
        bool left;
    } cases[] = {
        {"an ended process here", "4001\njorvex\nvm\nmachine-a\nboot-1\npid:[4026531836]\n", native, true},
        {"one where the native lock tells nothing", "4001\njorvex\nvm\nmachine-a\nboot-1\npid:[4026531836]\n",
         NativeLock::unknown, true},
        {"a running process here", "4002\njorvex\nvm\nmachine-a\nboot-1\npid:[4026531836]\n", native, false},
        {"another machine", "4001\njorvex\nother\nmachine-b\nboot-1\npid:[4026531836]\n", native, false},
        {"the same host name on another machine", "4001\njorvex\nvm\nmachine-b\nboot-1\npid:[4026531836]\n",
         native, false},
        {"another boot", "4001\njorvex\nvm\nmachine-a\nboot-0\npid:[4026531836]\n", native, false},
        {"another namespace", "4001\njorvex\nvm\nmachine-a\nboot-1\npid:[4026532174]\n", native, false},
        {"another namespace, with no native lock to tell",
         "4001\njorvex\nvm\nmachine-a\nboot-1\npid:[4026532174]\n", NativeLock::unknown, false},
        {"a native lock that is held", "4001\njorvex\nvm\nmachine-a\nboot-1\npid:[4026531836]\n",
         NativeLock::held, false},
        {"an earlier version whose native lock is free", "4001\njorvex\nvm\nmachine-a\nboot-1\n", native,
         true},
        {"an earlier version whose native lock is held", "4001\njorvex\nvm\nmachine-a\nboot-1\n",
         NativeLock::held, false},
        {"an earlier version, with no native lock to tell", "4001\njorvex\nvm\nmachine-a\nboot-1\n",
         NativeLock::unknown, false},
        {"a later toolkit's line before the namespace",
         "4001\njorvex\nvm\nmachine-a\nboot-1\nmore\npid:[4026531836]\n", NativeLock::unknown, true},
        {"a toolkit that wrote no machine", "4001\njorvex\nvm\n", native, false},
        // What names no process was cut short before its first write, or damaged since: only its native lock
        // tells whether somebody holds it.
        {"no process", "\njorvex\nvm\nmachine-a\nboot-1\npid:[4026531836]\n", native, true},
        {"a broken file", "41x\n", native, true},
        {"an empty file", "", native, true},
        {"an empty file whose native lock is held", "", NativeLock::held, false},
        {"an empty file, with no native lock to tell", "", NativeLock::unknown, false},
    };
    // A held native lock rules out a left one in all rows. Otherwise a record that names an ended
    // process of this very place is enough, even if the native lock is unknown. Without the
    // namespace line, or without a process id, the native lock must be known to be free: the
    // "boot-1" record that ends there is left when free, but not when unknown.
    for (const auto& [what, file, nativeLock, left] : cases)
        EXPECT_EQ(isLockOfAnEndedProcess(readLockRecord(file), here, nativeLock, hasEnded), left) << what;

    // Where the system has no process id namespaces, none is named or needed.
    const ProcessPlace withoutNamespaces{.machineId = "machine-a", .bootId = ""};
    // The record has no namespace line and the native lock is unknown, which was not enough in the
    // table. Here it is, since this place has no namespace that the record could fail to name.
    EXPECT_TRUE(isLockOfAnEndedProcess(readLockRecord("4001\njorvex\nvm\nmachine-a\n\n"), withoutNamespaces,
                                       NativeLock::unknown, hasEnded));
    EXPECT_FALSE(isLockOfAnEndedProcess(readLockRecord("4002\njorvex\nvm\nmachine-a\n\n"), withoutNamespaces,
                                        NativeLock::unknown, hasEnded));
}

/// The lock as a process of this one's namespace leaves it when it is killed.
class LeftLock : public testing::Test {
protected:
    static qint64 killedProcessId()
    {
        QProcess killed;
        killed.start("sleep", {"600"});
        EXPECT_TRUE(killed.waitForStarted());
        const auto id = killed.processId();
        killed.kill();
        // Besides waiting, this collects the ended child. Until then its id would still stand for
        // a process in the system's table.
        killed.waitForFinished();
        return id;
    }

    /// What the lock held, with the process id that the first line named replaced.
    static void rewrite(const QString& path, const QByteArray& written, qint64 processId)
    {
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // The rest is taken from the first line break on, so only the id changes: "17\njorvex\n"
        // with 4001 becomes "4001\njorvex\n".
        lock.write(QByteArray::number(processId) + written.mid(written.indexOf('\n')));
    }

    static QByteArray contents(const QString& path)
    {
        QFile lock(path);
        // A file that cannot be opened reads like an empty one.
        return lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // Built from folder, so it has to be declared after it.
    const QString path = folder.filePath("default.sqlite.lock");
};

TEST_F(LeftLock, NamesWhereItsProcessRanAndIsLeftOnlyOnceItsProcessHasEndedAndLetGo)
{
    QByteArray written;
    {
        // The scope ends this lock, so that the file written after it is held by nobody.
        StoreLock ours(path);
        ASSERT_TRUE(ours.tryLock());
        written = contents(path);
        const auto here = ProcessPlace::ofThisProcess();
        const auto record = readLockRecord(written);
        EXPECT_EQ(record.processId, QCoreApplication::applicationPid());
        EXPECT_EQ(record.machineId, here.machineId);
        EXPECT_EQ(record.bootId, here.bootId);
        ASSERT_TRUE(here.pidNamespace && !here.pidNamespace->isEmpty());
        EXPECT_EQ(record.pidNamespace, *here.pidNamespace);

        // Held, though its record names a process that has ended.
        rewrite(path, written, killedProcessId());
        EXPECT_FALSE(StoreLock(path).isLeftByAnEndedProcess());
        EXPECT_FALSE(StoreLock(path).tryLock());
    }
    rewrite(path, written, killedProcessId());
    EXPECT_TRUE(StoreLock(path).isLeftByAnEndedProcess());
    // The native lock is as free as before, but the id is that of this running process, and that
    // is enough to keep the lock.
    rewrite(path, written, QCoreApplication::applicationPid());
    EXPECT_FALSE(StoreLock(path).isLeftByAnEndedProcess());
}

TEST_F(LeftLock, OneThatNamesNoProcessIsTakenOverOnlyWhileNobodyHoldsItsNativeLock)
{
    // As the toolkit holds the lock that it has made and not yet written.
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(empty.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(StoreLock(path).isLeftByAnEndedProcess());
    EXPECT_FALSE(StoreLock(path).tryLock());

    // As a power cut leaves it.
    empty.close();
    EXPECT_TRUE(StoreLock(path).isLeftByAnEndedProcess());
    StoreLock ours(path);
    ASSERT_TRUE(ours.tryLock());
    // The takeover has to write a full record, or the next start would again find a lock that
    // names no process.
    EXPECT_EQ(readLockRecord(contents(path)).processId, QCoreApplication::applicationPid());
    EXPECT_FALSE(QFile::exists(path + ".rmlock"));
}

} // namespace
} // namespace jorvex
