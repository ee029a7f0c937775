#include "core/network/Connectivity.h"
#include "core/utils/Directories.h"
#include "support/journey/Journey.h"

#include <QLockFile>
#include <QProcess>

#include <sys/mount.h>

namespace jorvex {
namespace {

const QString fullDiskNotice =
    "The disk is full, so messages cannot be saved on this computer. Free some space.";

/// Alice's profile lies on a small disk of its own, which the test fills. Mounting it needs a mount namespace
/// of the test's own, which the build gives these tests (see CMakeLists.txt).
class FullDisk : public Journey {
protected:
    FullDisk()
    {
        const auto profile = scratchPath("profile");
        QDir().mkpath(profile);
        if (mount("tmpfs", profile.toLocal8Bit(), "tmpfs", 0, "size=16m") != 0)
            throw std::runtime_error(
                "cannot mount a disk for the profile; run in a mount namespace of its own");
    }

    /// Leaves no room on the profile's disk.
    void fillDisk() const
    {
        QFile filler(scratchPath("profile") + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
    }
};

TEST_F(FullDisk, ATextSentOnAFullDiskStillGoesOutAndTheWindowSaysThatTheDiskIsFull)
{
    server.as("bob").chatWith("alice");
    signIn("alice");
    openChat("Bob");
    fillDisk();
    send("one");
    item("messageBar > " + fullDiskNotice);
    screenshots("full-disk");
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("one"));
}

TEST_F(FullDisk, TextsThatWaitForTheNetworkOnAFullDiskAreToldOfAndSentWhenItReturns)
{
    server.as("bob").chatWith("alice");
    signIn("alice");
    // Another program holds the store, so that only the offline queue meets the full disk.
    const auto storeDirectory = appDataDirectory();
    stopClient();
    QLockFile otherProgram(storeDirectory + "/default.sqlite.lock");
    ASSERT_TRUE(otherProgram.tryLock());
    startClient();
    openChat("Bob");
    // The queue follows the network a moment after the start.
    ASSERT_TRUE(
        whileTimeFlies([] { return !loggedLines().filter("[OfflineQueue] Initial network").isEmpty(); }));
    connectivityProvider().setOnline(false);
    fillDisk();
    send("one");
    send("two");

    item("messageBar > " + fullDiskNotice);
    EXPECT_EQ(loggedLines().filter("[OfflineQueue] Save error").size(), 2);
    connectivityProvider().setOnline(true);
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("one", "two"));
}

TEST_F(FullDisk, AStartOnAFullDiskSaysThatTheDiskIsFullAndNothingOfAnotherProcess)
{
    signIn("alice");
    const auto lockFile = appDataDirectory() + "/default.sqlite.lock";
    stopClient();
    // A client that was killed leaves its lock behind, naming a process that has ended.
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForFinished());
    QFile lock(lockFile);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(ended.processId()) + "\n\n\n");
    lock.close();
    fillDisk();

    startClient();
    item("messageBar > " + fullDiskNotice);
    const auto log = loggedLines().join('\n');
    EXPECT_TRUE(log.contains("SQLite is not available: the disk is full")) << log.right(3000).toStdString();
    EXPECT_FALSE(log.contains("another process"));
}

} // namespace
} // namespace jorvex
