/*
 * Starts real processes that claim a profile folder and checks what they print: that they hold it,
 * that the holder showed its window for them, or why they failed. A claim rests on two things in
 * concert, a lock file that is also locked natively and a local socket on which the holder answers
 * later starts. The tests put these into the states that races, kills, quits and other machines
 * leave, sometimes playing the holder themselves. A claimant that holds a profile runs on until
 * its input is closed, so the order in which claimants are started, stopped and destroyed matters.
 */
#include "core/services/storage/ProfileHolder.h"
#include "support/Testing.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <csignal>

#include <sys/file.h>
#include <unistd.h>

namespace jorvex {
namespace {

/// A start of the program, as far as its claim of the profile goes.
class Claimant : public QProcess {
public:
    // Prepares the process without running it, so that a test can set up several and start them
    // close together.
    explicit Claimant(const QString& folder)
    {
        setProgram(QCoreApplication::applicationDirPath() + "/profile_claimant");
        setArguments({folder});
    }
    ~Claimant() override
    {
        // The end of its input tells a holder to finish by itself. The wait also returns false for
        // a process that ended earlier, and kill then has nothing to do.
        closeWriteChannel();
        if (!waitForFinished())
            kill();
    }

    QStringList lines()
    {
        // Reading drains the channel, so the output is gathered and a call returns all lines since
        // the start. That lets a test wait for the whole list and compare it again later.
        output_ += readAllStandardOutput();
        return QString(output_).split('\n', Qt::SkipEmptyParts);
    }
    /// What it logged.
    QString log()
    {
        log_ += readAllStandardError();
        return QString(log_);
    }
    // This is also true of a process that has not been started, so it tells something only after
    // start().
    bool hasEnded() const { return state() == QProcess::NotRunning; }

private:
    QByteArray output_;
    QByteArray log_;
};

/// Writes a lock file as another process left it, and holds it natively where asked to, as a running holder.
std::unique_ptr<QFile> writeLock(const QString& path, const QByteArray& lines, bool held)
{
    // The native lock lasts as long as the file is open, so a caller that asked for a held lock
    // must keep the returned pointer. Null means that the file could not be written or locked.
    auto file = std::make_unique<QFile>(path);
    // Without the flush the lines could still sit in this process's buffer when a claimant reads
    // the file.
    if (!file->open(QIODevice::WriteOnly) || file->write(lines) != lines.size() || !file->flush())
        return nullptr;
    if (held && ::flock(file->handle(), LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    if (!held)
        file->close();
    return file;
}

TEST(ProfileHolder, OfTwoStartsAtTheSameMomentOneHoldsTheProfileAndTheOtherShowsItsWindowAndEnds)
{
    // Each pair on a fresh profile, so that both race to make its lock and its socket.
    for (int pair = 0; pair < 40; ++pair) {
        SCOPED_TRACE(pair);
        const QTemporaryDir profile;
        Claimant first(profile.path()), second(profile.path());
        first.start();
        second.start();
        ASSERT_TRUE(waitUntil([&] { return !first.lines().isEmpty() && !second.lines().isEmpty(); }));
        // Either may win. If neither printed "held", second is taken for the holder and the next
        // check fails.
        auto& holder = first.lines().first() == "held" ? first : second;
        auto& later = &holder == &first ? second : first;
        EXPECT_EQ(holder.lines().first(), "held");
        EXPECT_EQ(later.lines(), QStringList{"shown"});
        ASSERT_TRUE(waitUntil([&] { return later.hasEnded(); }));
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.exitCode(), 0);
        // The later start may have ended before the holder's line has arrived here, so this is
        // waited for.
        EXPECT_EVENTUALLY(holder.lines(), (ElementsAre("held", "show requested")));
        EXPECT_FALSE(holder.hasEnded());
    }
}

TEST(ProfileHolder, ALaterStartWritesNothingOfTheProfileAndAnotherProfileRunsBesideIt)
{
    const QTemporaryDir profile, another;
    Claimant holder(profile.path());
    holder.start();
    ASSERT_EVENTUALLY(holder.lines(), ElementsAre("held"));
    const auto before = filesAndContents(profile.path());
    ASSERT_TRUE(QFile::exists(profile.filePath(ProfileHolder::lockName)));

    for (int start = 0; start < 3; ++start) {
        Claimant later(profile.path());
        later.start();
        ASSERT_TRUE(waitUntil([&] { return later.hasEnded(); }));
        EXPECT_EQ(later.exitCode(), 0);
        EXPECT_EQ(later.lines(), QStringList{"shown"});
    }
    // The comparison covers the lock file too: a later start must not even write its own id there.
    EXPECT_EQ(filesAndContents(profile.path()), before);
    EXPECT_EVENTUALLY(holder.lines().count("show requested"), 3);

    Claimant beside(another.path());
    beside.start();
    EXPECT_EVENTUALLY(beside.lines(), ElementsAre("held"));
    EXPECT_FALSE(beside.hasEnded());
}

TEST(ProfileHolder, AStartAfterTheHolderWasKilledHoldsTheProfile)
{
    const QTemporaryDir profile;
    {
        Claimant killed(profile.path());
        killed.start();
        ASSERT_EVENTUALLY(killed.lines(), ElementsAre("held"));
        // A killed process cannot clean up, unlike one whose input is closed.
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished());
    }
    // Its lock and its socket are left; neither is answered.
    ASSERT_TRUE(QFile::exists(profile.filePath(ProfileHolder::lockName)));
    ASSERT_TRUE(QFile::exists(ProfileHolder::serverName(profile.path())));
    Claimant next(profile.path());
    next.start();
    EXPECT_EVENTUALLY(next.lines(), ElementsAre("held"));
    // That this one is answered shows that the new holder listens in place of the dead one's
    // socket.
    Claimant later(profile.path());
    later.start();
    EXPECT_EVENTUALLY(later.lines(), ElementsAre("shown"));
}

TEST(ProfileHolder, AStartThatTheHolderLeavesUnansweredAsItQuitsHoldsTheProfileOnceItHasGone)
{
    const QTemporaryDir profile;
    // A holder whose event loop has ended: it stops listening with the start's request still waiting, and
    // then gives up its lock.
    ProfileLock lock(profile.filePath(ProfileHolder::lockName));
    ASSERT_TRUE(lock.tryLock());
    QLocalServer quitting;
    ASSERT_TRUE(quitting.listen(ProfileHolder::serverName(profile.path())));

    Claimant start(profile.path());
    start.start();
    // Returns once the start has connected, so its request is certain to meet the closing and not
    // a missing socket.
    ASSERT_TRUE(quitting.waitForNewConnection(60'000));
    // Between these two calls the start has lost its connection while the lock is still held. A
    // start that took either for the final answer would not come to hold the profile.
    quitting.close();
    lock.unlock();

    EXPECT_EVENTUALLY(start.lines(), ElementsAre("held"));
    EXPECT_FALSE(start.hasEnded());
}

TEST(ProfileHolder, AStartWhileTheHolderQuitsWaitsForItAndHoldsTheProfileOnceItHasLetGo)
{
    const QTemporaryDir profile;
    Claimant quitting(profile.path());
    quitting.start();
    ASSERT_EVENTUALLY(quitting.lines(), ElementsAre("held"));
    // As a quit that waits for a sign-out or a call to end.
    quitting.write("quit\n");
    ASSERT_EVENTUALLY(quitting.lines(), ElementsAre("held", "quitting"));

    Claimant start(profile.path());
    start.start();
    // The log line proves that the start has reached the holder. Without this wait the empty
    // output below could merely mean that the start was not that far yet.
    ASSERT_EVENTUALLY(quitting.log().contains("A later start on the profile waits"), true);
    EXPECT_THAT(start.lines(), IsEmpty());
    EXPECT_FALSE(start.hasEnded());
    EXPECT_THAT(quitting.lines(), Not(Contains("show requested")));

    // Ends the quit that was being held up, and with it the holder's claim.
    quitting.closeWriteChannel();
    ASSERT_TRUE(quitting.waitForFinished());
    EXPECT_EVENTUALLY(start.lines(), ElementsAre("held"));
    EXPECT_FALSE(start.hasEnded());
}

TEST(ProfileHolder, AHolderThatDoesNotAnswerIsSaidToBeSoAndTheStartFailsHavingWrittenNothing)
{
    const QTemporaryDir profile;
    Claimant stopped(profile.path());
    stopped.start();
    ASSERT_EVENTUALLY(stopped.lines(), ElementsAre("held"));
    // A stopped process keeps its lock and its listening socket, so the start can connect but gets
    // no answer.
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGSTOP), 0);
    const auto before = filesAndContents(profile.path());

    Claimant start(profile.path());
    start.start();
    // The result is kept and asserted only after SIGCONT. A failed assertion here would return at
    // once and leave the holder stopped, unable to react when its destructor closes its input.
    const bool ended = waitUntil([&] { return start.hasEnded(); }, 60s);
    ::kill(pid_t(stopped.processId()), SIGCONT);
    ASSERT_TRUE(ended);
    EXPECT_EQ(start.lines(), QStringList{"not answering"});
    EXPECT_EQ(start.exitCode(), 1);
    EXPECT_EQ(filesAndContents(profile.path()), before);
}

TEST(ProfileHolder, ALockThatNoProcessHoldsNativelyIsTakenOverAtOnceWhateverItNames)
{
    const QTemporaryDir another;
    // Supplies the id of a process that really runs and is a claimant, but of another profile.
    Claimant running(another.path());
    running.start();
    ASSERT_EVENTUALLY(running.lines(), ElementsAre("held"));
    const auto here = ProcessPlace::ofThisProcess();
    // Builds the lock's lines in their order: process id, program, host name, machine, boot and
    // namespace.
    const auto ofThisPlace = [&](qint64 id) {
        return QByteArray::number(id) + "\nprofile_claimant\n" + here.hostName + '\n' + here.machineId +
               '\n' + here.bootId + '\n' + here.pidNamespace.value_or("") + '\n';
    };
    const struct {
        const char* what;
        QByteArray lock;
        // No value means that there is no remover's lock, while an empty one means that the file
        // exists without content.
        std::optional<QByteArray> remover;
    } cases[] = {
        // Its process ended, and the id went to the holder of another profile.
        {"a lock whose id is that of a running holder", ofThisPlace(running.processId()), {}},
        // As a power cut leaves them.
        {"an empty lock beside an empty remover's lock", "", ""},
        {"an empty lock beside a remover's lock of a running process", "", ofThisPlace(running.processId())},
    };
    for (const auto& [what, lock, remover] : cases) {
        SCOPED_TRACE(what);
        const QTemporaryDir profile;
        const auto lockPath = profile.filePath(ProfileHolder::lockName);
        // Written but not held: by its lines the lock may belong to a living process, yet nobody
        // has it natively, and that alone must decide.
        ASSERT_TRUE(writeLock(lockPath, lock, false));
        if (remover)
            ASSERT_TRUE(writeLock(lockPath + ".rmlock", *remover, false));

        Claimant start(profile.path());
        start.start();
        EXPECT_EVENTUALLY(start.lines(), ElementsAre("held"));
        EXPECT_FALSE(QFile::exists(lockPath + ".rmlock"));
        EXPECT_FALSE(start.hasEnded());
    }
}

TEST(ProfileHolder, AnAnswerFromAProcessThatTheProfilesLockDoesNotNameIsNotBelieved)
{
    const QTemporaryDir profile;
    // Another process, this one, has taken the holder's name and says that it showed the window.
    QLocalServer squatter;
    // Listens before any start, so the first claimant finds the name taken while no lock file
    // exists. Had it believed the answer, it would print "shown" and end.
    ASSERT_TRUE(squatter.listen(ProfileHolder::serverName(profile.path())));
    QObject::connect(&squatter, &QLocalServer::newConnection, [&] {
        auto* socket = squatter.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("shown\n");
        });
    });

    // The start holds the profile, and the starts after it reach it rather than the other process.
    Claimant start(profile.path());
    start.start();
    EXPECT_EVENTUALLY(start.lines(), ElementsAre("held"));
    Claimant later(profile.path());
    later.start();
    ASSERT_TRUE(waitUntil([&] { return later.hasEnded(); }));
    EXPECT_EQ(later.lines(), QStringList{"shown"});
    // "shown" alone could have come from the other process. The request that the start reports
    // proves that it was the one reached.
    EXPECT_EVENTUALLY(start.lines(), ElementsAre("held", "show requested"));
}

TEST(ProfileHolder, AProfileHeldWhereThisStartCannotReachItsHolderIsSaidToBeInUseAndLeftAlone)
{
    const auto here = ProcessPlace::ofThisProcess();
    // The second case differs from this place only in its namespace, so it proves something only
    // where there is one to compare.
    ASSERT_TRUE(here.pidNamespace && !here.pidNamespace->isEmpty());
    // The id belongs to a process that runs here, so the start must go by the place in the lock
    // and not by finding the id alive.
    const auto pid = QByteArray::number(::getpid());
    const struct {
        const char* what;
        QByteArray lock;
    } cases[] = {
        {"another machine", pid + "\njorvex\nother\nmachine-b\nboot-1\n"},
        {"another namespace of this machine and boot",
         pid + "\njorvex\n" + QSysInfo::machineHostName().toUtf8() + '\n' + here.machineId + '\n' +
             here.bootId + "\npid:[1]\n"},
    };
    for (const auto& [what, lock] : cases) {
        SCOPED_TRACE(what);
        const QTemporaryDir profile;
        QFile file(profile.filePath(ProfileHolder::lockName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(lock) == lock.size() && file.flush());
        // As the holder does, wherever it runs.
        ASSERT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
        // Taken while file stays open, which keeps the native lock until the end of the round.
        const auto before = filesAndContents(profile.path());

        Claimant start(profile.path());
        start.start();
        ASSERT_TRUE(waitUntil([&] { return start.hasEnded(); }));
        EXPECT_EQ(start.lines(), QStringList{"elsewhere"});
        EXPECT_EQ(start.exitCode(), 1);
        EXPECT_EQ(filesAndContents(profile.path()), before);
        // A start that failed must not leave a socket behind either, on which nobody would answer.
        EXPECT_FALSE(QFile::exists(ProfileHolder::serverName(profile.path())));
    }
}

} // namespace
} // namespace jorvex
