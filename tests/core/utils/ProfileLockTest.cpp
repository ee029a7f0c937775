#include "core/utils/ProfileLock.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <sched.h>
#include <sys/file.h>

namespace jorvex {
namespace {

/// The one process of the table that has ended; 4002 runs.
constexpr qint64 ended = 4001;

bool hasEnded(qint64 id)
{
    return id == ended;
}

TEST(ProfileLock, OnlyALockOfAnEndedProcessOfThisMachineBootAndNamespaceIsJudgedLeft)
{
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
    for (const auto& [what, file, nativeLock, left] : cases)
        EXPECT_EQ(isLockOfAnEndedProcess(readLockRecord(file), here, nativeLock, hasEnded), left) << what;

    // Where the system has no process id namespaces, none is named or needed.
    const ProcessPlace withoutNamespaces{.machineId = "machine-a", .bootId = ""};
    EXPECT_TRUE(isLockOfAnEndedProcess(readLockRecord("4001\njorvex\nvm\nmachine-a\n\n"), withoutNamespaces,
                                       NativeLock::unknown, hasEnded));
    EXPECT_FALSE(isLockOfAnEndedProcess(readLockRecord("4002\njorvex\nvm\nmachine-a\n\n"), withoutNamespaces,
                                        NativeLock::unknown, hasEnded));
}

/// The rule by which a lock that nobody holds natively is taken over: the native lock ends with its process,
/// so a lock of this host and machine is taken over whatever id it names, which may be another process's now.
TEST(ProfileLock, IsTakenOverWhenItNamesNoProcessOrWasWrittenOnThisHostAndMachine)
{
    const ProcessPlace here{.machineId = "machine-a", .bootId = "boot-1", .hostName = "vm"};
    const struct {
        const char* what;
        QByteArray file;
        bool taken;
    } cases[] = {
        {"an empty file", "", true},
        {"a broken file", "41x\n", true},
        {"an ended process", "4001\njorvex\nvm\nmachine-a\nboot-1\n", true},
        {"an id that another running program of its name has now",
         "4002\njorvex\nvm\nmachine-a\nboot-1\npid:[4026531836]\n", true},
        {"its id, now another program's", "4002\nother\nvm\nmachine-a\nboot-1\n", true},
        {"another namespace", "4002\njorvex\nvm\nmachine-a\nboot-1\npid:[4026532174]\n", true},
        {"another host", "4001\njorvex\nother\nmachine-a\nboot-1\n", false},
        {"the same host name on another machine", "4001\njorvex\nvm\nmachine-b\nboot-1\n", false},
        {"an earlier boot", "4002\njorvex\nvm\nmachine-a\nboot-0\n", true},
        {"a toolkit that wrote no machine nor boot", "4002\njorvex\nvm\n", true},
    };
    for (const auto& [what, file, taken] : cases)
        EXPECT_EQ(mayTakeOverLock(readLockRecord(file), here), taken) << what;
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
        killed.waitForFinished();
        return id;
    }

    /// What the lock held, with the process id that the first line named replaced.
    static void rewrite(const QString& path, const QByteArray& written, qint64 processId)
    {
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(processId) + written.mid(written.indexOf('\n')));
    }

    static QByteArray contents(const QString& path)
    {
        QFile lock(path);
        return lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("default.sqlite.lock");
};

TEST_F(LeftLock, NamesWhereItsProcessRanAndIsLeftOnlyOnceItsProcessHasEndedAndLetGo)
{
    QByteArray written;
    {
        ProfileLock ours(path);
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
        EXPECT_FALSE(ProfileLock(path).isLeftByAnEndedProcess());
        EXPECT_FALSE(ProfileLock(path).tryLock());
    }
    rewrite(path, written, killedProcessId());
    EXPECT_TRUE(ProfileLock(path).isLeftByAnEndedProcess());
    rewrite(path, written, QCoreApplication::applicationPid());
    EXPECT_FALSE(ProfileLock(path).isLeftByAnEndedProcess());
}

TEST_F(LeftLock, OneThatNamesNoProcessIsTakenOverOnlyWhileNobodyHoldsItsNativeLock)
{
    // As the toolkit holds the lock that it has made and not yet written.
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(empty.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(ProfileLock(path).isLeftByAnEndedProcess());
    EXPECT_FALSE(ProfileLock(path).tryLock());

    // As a power cut leaves it.
    empty.close();
    EXPECT_TRUE(ProfileLock(path).isLeftByAnEndedProcess());
    ProfileLock ours(path);
    ASSERT_TRUE(ours.tryLock());
    EXPECT_EQ(readLockRecord(contents(path)).processId, QCoreApplication::applicationPid());
    EXPECT_FALSE(QFile::exists(path + ".rmlock"));
}

TEST_F(LeftLock, AWaitForALockThatAnotherHoldsEndsAfterAMomentAndOneLetGoOfIsTaken)
{
    ProfileLock theirs(path);
    ASSERT_TRUE(theirs.lock());
    ProfileLock ours(path);
    EXPECT_FALSE(ours.lock(std::chrono::milliseconds(50)));
    EXPECT_EQ(ours.error(), QLockFile::LockFailedError);
    theirs.unlock();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ours.lock());
    // Nothing of its making is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"default.sqlite.lock"});
}

/// Several processes on one processor take the lock by turns as fast as they can, each cut short now and then
/// between its steps: a lock that one is making is never taken for one that a power cut left, and no two hold
/// it at once.
TEST_F(LeftLock, ProcessesThatTakeItTogetherNeverHoldItTwoAtATime)
{
    constexpr int takers = 4, takes = 320;
    cpu_set_t ours;
    ASSERT_EQ(sched_getaffinity(0, sizeof ours, &ours), 0);
    int cpu = 0;
    while (!CPU_ISSET(cpu, &ours))
        ++cpu;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int taker = 0; taker < takers; ++taker) {
        auto& process = *processes.emplace_back(std::make_unique<QProcess>());
        // What they log must not wait for a reader while its writer holds the lock.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationDirPath() + "/profile_lock_taker",
                      {path, QString::number(takes), QString::number(cpu)});
        ASSERT_TRUE(process.waitForStarted());
    }
    for (auto& process : processes) {
        process->write("go\n");
        ASSERT_TRUE(process->waitForBytesWritten());
    }
    int together = 0;
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(120'000));
        ASSERT_EQ(process->exitCode(), 0);
        const auto words = process->readAllStandardOutput().trimmed().split(' ');
        ASSERT_EQ(words.value(1).toInt(), takes);
        together += words.value(3).toInt();
    }
    EXPECT_EQ(together, 0) << "of " << takers * takes << " takes";
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace jorvex
