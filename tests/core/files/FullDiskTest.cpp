/*
 * Runs the program's file writers on a tmpfs of one megabyte that a filler file uses up, and
 * checks what they report and what the disk then holds. Tables of lambdas put storage classes with
 * different interfaces behind one shape, so that one test body covers a whole table. A test
 * usually writes while there is room, calls fill(), tries the operation, and reads back through
 * new objects or the raw file. The later tests press harder: something else competes for the freed
 * blocks, and a traced child process is killed at one system call after another. The fixture
 * mounts a disk, so the tests need the right to mount.
 */
#include "core/secrets/OwnerOnlyFile.h"
#include "core/secrets/SecretStore.h"
#include "core/secrets/platform/linux/KeySealer.h"
#include "core/services/storage/CacheFolder.h"
#include "core/services/storage/OwedWipe.h"
#include "core/utils/Files.h"
#include "core/utils/Preferences.h"
#include "domain/wallet/DebitReceipt.h"
#include "host/window/SceneGraphChoice.h"
#include "support/DiskHog.h"
#include "support/Testing.h"
#include "tools/devserver/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSettings>

#include <csignal>
#include <vector>

#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jorvex {
namespace {

/// A writer of one file, which tells whether it wrote; and how that file reads back.
struct Writer {
    const char* name;
    std::function<bool(const QString& path, const QByteArray& bytes)> write;
    std::function<QByteArray(const QString& path)> read;
};

// The marker tells a file that is missing or cannot be opened from one that is empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Goes through a new Preferences object, so that the answer comes from the file and not from
// changes that another object still holds in memory.
QByteArray preference(const QString& path)
{
    return Preferences(path).string("entry").value_or("(none)").toUtf8();
}

// The writers report failure in different ways, by a result, an exception or not at all; each
// lambda turns its own way into one bool.
const Writer writers[] = {
    {"whole file", [](auto path, auto bytes) { return writeWholeFile(path, bytes); }, fileBytes},
    {"durable file", [](auto path, auto bytes) { return writeDurably(path, bytes); }, fileBytes},
    {"file in pieces",
     [](auto path, auto bytes) {
         FileReplacement file(path);
         bool written = file.open();
         // 4096 bytes go out in five writes, four of 1000 and one of 96, and the first that fails
         // ends the loop. The file at the path is to change only with commit().
         for (qsizetype at = 0; written && at < bytes.size(); at += 1000)
             written = file.write(bytes.mid(at, 1000));
         return written && file.commit();
     },
     fileBytes},
    {"protected storage",
     [](auto path, auto bytes) {
         try {
             writeOwnerOnlyFile(path, bytes);
             return true;
         } catch (const SecretStoreError&) {
             return false;
         }
     },
     fileBytes},
    {"preferences",
     [](auto path, auto bytes) {
         Preferences preferences(path);
         preferences.setString("entry", QString::fromUtf8(bytes));
         return preferences.commit();
     },
     preference},
    // Written as changes are made, with nobody to tell.
    {"preferences, later",
     [](auto path, auto bytes) {
         {
             Preferences preferences(path);
             preferences.setString("entry", QString::fromUtf8(bytes));
             settle();
         }
         // No call here returns a result, so the value read back decides: it equals the bytes only
         // if the write that settle() let run has reached the file.
         return preference(path) == bytes;
     },
     preference},
    {"cache folder",
     [](auto path, auto bytes) {
         CacheFolder folder(QFileInfo(path).path(), 100 << 20);
         // The outcome is taken from the file itself, as nothing that put() might return is looked
         // at.
         folder.put(QFileInfo(path).fileName(), bytes, 1);
         return fileBytes(path) == bytes;
     },
     fileBytes},
    {"renderer choice",
     [](auto path, auto bytes) {
         // The bytes travel as the name beside a fixed day. The reader parses the file and returns
         // the name alone, so it compares equal to what was written.
         return host::SeenRenderer{QString::fromUtf8(bytes), QDate(2026, 5, 1)}.save(path);
     },
     [](auto path) { return host::SeenRenderer::parse(fileBytes(path)).name.toUtf8(); }},
    {"development server",
     [](auto path, auto bytes) {
         try {
             devserver::writeFile(path, bytes);
             return true;
         } catch (const std::runtime_error&) {
             return false;
         }
     },
     fileBytes},
};

// Each test gets an empty disk of its own, mounted by the constructor and unmounted by the
// destructor. Whatever a test leaves on it goes with the mount.
class FullDisk : public ContainerTest {
protected:
    FullDisk()
    {
        QDir().mkpath(disk);
        // A failed mount has to stop the test here: without it, fill() would write to the real
        // disk below until that one was full.
        if (mount("tmpfs", disk.toLocal8Bit(), "tmpfs", 0, "size=1m") != 0)
            throw std::runtime_error("cannot mount a disk; run in a mount namespace of its own");
    }
    ~FullDisk() override { umount(disk.toLocal8Bit()); }

    // Takes the free blocks page by page. One megabyte has room for 256 pages of 4096 bytes, less
    // what the files already there use.
    void fill() const
    {
        QFile filler(disk + "/filler");
        // Unbuffered, so that each write meets the disk at once and a short result means that it
        // is full. A buffer would take pages that have no room yet.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
    }

    void free() const { ASSERT_TRUE(QFile::remove(disk + "/filler")); }

    // Hidden and system files count too, so that a temporary file left behind shows up. QDir sorts
    // by name, which lets the tests compare against lists in a fixed order.
    QStringList files() const { return QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // A member initialiser runs before the constructor's body, so the path is set by the time the
    // body mounts on it.
    const QString disk = scratchPath("disk");
};

// Each writer goes through three writes of the same file: one with room, one on the full disk that
// must change nothing, and the same one again once there is room.
TEST_F(FullDisk, AWriteThatFindsNoRoomSaysSoAndLeavesTheOldFileWholeAndNothingElse)
{
    // Small writes are held back until the file is closed; large ones meet the disk at once.
    for (const qsizetype size : {4096, 300'000}) {
        for (const auto& writer : writers) {
            SCOPED_TRACE(QString("%1, %2 bytes").arg(writer.name).arg(size).toStdString());
            const auto path = disk + "/file";
            const QByteArray old = "what was there before";
            ASSERT_TRUE(writer.write(path, old));
            // Listed after the first write, because a writer may keep a file of its own beside the
            // target, as the preferences do with their .room file.
            const auto before = files();
            fill();

            const QByteArray next(size, 'n');
            EXPECT_FALSE(writer.write(path, next));
            EXPECT_EQ(writer.read(path), old);
            // The names the writers use here sort before "filler", so appending it gives the
            // sorted list. A temporary file that outlived the failed write would break the match.
            EXPECT_EQ(files(), before + QStringList{"filler"});

            free();
            EXPECT_TRUE(writer.write(path, next));
            EXPECT_EQ(writer.read(path), next);
            // Also takes away what the writer keeps beside its file, so that the next one starts
            // on an empty disk.
            for (const auto& name : files())
                QFile::remove(disk + '/' + name);
        }
    }
}

} // namespace
} // namespace jorvex

namespace jorvex {
namespace {

// Both folders make the write fail, but only one of them for lack of room, and foundNoRoom() has
// to tell which.
TEST_F(FullDisk, AReplacementTellsAWriteThatFoundNoRoomFromOneRefused)
{
    const auto locked = scratchPath("locked");
    QDir().mkpath(locked);
    // A read-only mount refuses every write however much room it has, even to root, whom file
    // permissions would not stop.
    ASSERT_EQ(mount("tmpfs", locked.toLocal8Bit(), "tmpfs", MS_RDONLY, "size=1m"), 0);
    fill();
    // Held back until the file is closed, or written at once.
    for (const qsizetype size : {4096, 300'000}) {
        for (const auto& [folder, noRoom] : {std::pair{disk, true}, {locked, false}}) {
            SCOPED_TRACE(QString("%1, %2 bytes").arg(folder).arg(size).toStdString());
            FileReplacement file(folder + "/file");
            // The step that fails may differ with the folder and the size: opening, writing or
            // committing. The chain asks only that one of them does, and the steps after it are
            // not run.
            EXPECT_FALSE(file.open() && file.write(QByteArray(size, 'n')) && file.commit());
            EXPECT_EQ(file.foundNoRoom(), noRoom);
        }
    }
    // The fixture knows only its own disk, so this second mount is taken down here.
    umount(locked.toLocal8Bit());
}

TEST_F(FullDisk, PreferencesReadBackAsWrittenAndKeepWhatAnotherProcessWrote)
{
    const auto path = disk + "/preferences.ini";
    // Texts that the syntax of an INI file could change: separators, quotes, backslashes, a
    // leading @, line ends and percent escapes. The control characters are split over several
    // literals because a hex escape takes in every hex digit after it, so "\x01" and "1f" must not
    // stand in one.
    const QStringList texts{"",
                            " spaces at both ends ",
                            "a, b; c = d",
                            "\"quoted\" and \\back\\slashed",
                            "@at the start",
                            "@Variant(x)",
                            "lines\nand\ttabs\r",
                            QString("\x01"
                                    "1f and \x1f"
                                    "a"),
                            "[{\"text\":\"待发送 😀\"}]",
                            "%41 %U0041"};
    const QStringList keys{"plain", "with/slash", "with space", "Upper.case-key_1", "%41", "中文", "General"};
    {
        Preferences preferences(path);
        // Ten texts share seven keys, and the index at the end keeps the names apart: text 0 is
        // stored as "plain0" and text 7 as "plain7".
        for (int index = 0; index < texts.size(); ++index)
            preferences.setString(keys[index % keys.size()] + QString::number(index), texts[index]);
        ASSERT_TRUE(preferences.commit());
        // Another process writes one of its own, and removes one of these.
        QSettings other(path, QSettings::IniFormat);
        // Changes the file behind the back of the Preferences object that is still open. Its next
        // commit has to add "ours" to what the file holds now; writing out its own earlier picture
        // would lose "other" and bring "plain0" back.
        other.setValue("other", "theirs");
        other.remove("plain0");
        other.sync();
        ASSERT_EQ(other.status(), QSettings::NoError);
        preferences.setString("ours", "later");
        ASSERT_TRUE(preferences.commit());
    }
    Preferences preferences(path);
    // Starts at 1, since text 0 was stored under "plain0", which the other writer removed.
    for (int index = 1; index < texts.size(); ++index)
        EXPECT_EQ(preferences.string(keys[index % keys.size()] + QString::number(index)), texts[index])
            << index;
    EXPECT_EQ(preferences.string("other"), "theirs");
    EXPECT_EQ(preferences.string("ours"), "later");
    EXPECT_FALSE(preferences.contains("plain0"));
    // Ten texts less "plain0", plus "other" and "ours", make eleven.
    EXPECT_EQ(preferences.keys().size(), texts.size() + 1);
}

} // namespace
} // namespace jorvex

namespace jorvex {
namespace {

TEST_F(FullDisk, PreferencesThatFindNoRoomSaySoOnceAndReachTheDiskWhenThereIsRoomWithNoOtherChange)
{
    // The same change, once left to the delayed write and once also committed by hand, which is
    // told of the failure directly. Both must lead to a single diskFull signal.
    const struct {
        const char* name;
        std::function<void(Preferences&)> change;
    } cases[] = {
        {"written as changed", [](Preferences& preferences) { preferences.setString("entry", "changed"); }},
        {"committed",
         [](Preferences& preferences) {
             preferences.setString("entry", "changed");
             EXPECT_FALSE(preferences.commit());
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const auto path = disk + "/preferences.ini";
        Preferences preferences(path);
        preferences.setString("entry", "before");
        ASSERT_TRUE(preferences.commit());
        int told = 0;
        QObject::connect(&preferences, &Preferences::diskFull, [&told] { ++told; });
        fill();

        change(preferences);
        // Lets the delayed write run and fail. After a failed commit() this must not bring a
        // second signal.
        settle();
        EXPECT_EQ(told, 1);
        // The object already answers with the new value while the file keeps the old one, so a
        // failed write loses nothing for the running program.
        EXPECT_EQ(preferences.string("entry"), "changed");
        EXPECT_EQ(preference(path), "before");
        // The tries while the disk stays full say nothing more.
        Clock::advance(1min);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(preference(path), "before");

        free();
        // Two seconds are enough for a retry, and no setter is called in between: the change that
        // waited must reach the file by itself.
        Clock::advance(2s);
        EXPECT_EQ(preference(path), "changed");
        // Beside the room kept for taking entries out on a full disk.
        EXPECT_EQ(files(), QStringList({"preferences.ini", "preferences.ini.room"}));
        QFile::remove(path);
    }
}

/// Writers of what is left of a file once something is taken out of it.
const Writer erasers[] = {
    {"durable file, in its room", [](auto path, auto bytes) { return writeDurablyInItsRoom(path, bytes); },
     fileBytes},
    {"protected storage, shrunk",
     [](auto path, auto bytes) {
         try {
             shrinkOwnerOnlyFile(path, bytes);
             return true;
         } catch (const SecretStoreError&) {
             return false;
         }
     },
     fileBytes},
    {"preferences, erased",
     [](auto path, auto bytes) {
         Preferences preferences(path);
         preferences.setString("entry", QString::fromUtf8(bytes));
         // commitErasure() stands here in place of commit(), as this table is for writes that must
         // get through on a full disk when they leave less than before.
         return preferences.commitErasure();
     },
     preference},
};

// A receipt that cannot be stored must also leave the changes that wait for room. Otherwise the
// delayed write would later record a debit that never took place.
TEST_F(FullDisk, ADebitWhoseReceiptFindsNoRoomLeavesNothingPendingNowOrOnceThereIsRoom)
{
    const auto path = disk + "/preferences.ini";
    Preferences preferences(path);
    preferences.setString("entry", "before");
    ASSERT_TRUE(preferences.commit());
    fill();

    // The user is told that nothing was submitted, and nothing was.
    DebitReceipt receipt(preferences, 7, "first");
    EXPECT_THROW(receipt.begin(), std::runtime_error);
    // Asks the object in memory first; the check after the clock has moved asks the file through a
    // new one.
    EXPECT_THAT(DebitReceipt::pending(preferences, 7), IsEmpty());

    // The changes that waited for room are written by then.
    free();
    Clock::advance(1min);
    EXPECT_THAT(DebitReceipt::pending(Preferences(path), 7), IsEmpty());
    // A second receipt for the same number can begin, so the failed one does not stand in its way.
    DebitReceipt next(preferences, 7, "second");
    EXPECT_TRUE(next.begin());
}

TEST_F(FullDisk, WhatIsLeftOnceSomethingIsTakenOutReachesAFullDiskAndWhatIsMoreLeavesTheFileWhole)
{
    for (const auto& eraser : erasers) {
        SCOPED_TRACE(eraser.name);
        const auto path = disk + "/file";
        // Written while there is room, which is also when the .room file comes into being that the
        // next write depends on.
        ASSERT_TRUE(eraser.write(path, QByteArray(20'000, 'o')));
        fill();

        // 12 bytes in place of 20,000: the disk is full, yet this write must succeed.
        const QByteArray less = "what is left";
        EXPECT_TRUE(eraser.write(path, less));
        EXPECT_EQ(eraser.read(path), less);
        EXPECT_EQ(files(), QStringList({"file", "file.room", "filler"}));
        // 100,000 bytes are five times what the file held at first. This write has to fail and
        // leave the 12 bytes and the list of files as they were.
        EXPECT_FALSE(eraser.write(path, QByteArray(100'000, 'm')));
        EXPECT_EQ(eraser.read(path), less);
        EXPECT_EQ(files(), QStringList({"file", "file.room", "filler"}));

        free();
        for (const auto& name : files())
            QFile::remove(disk + '/' + name);
    }
}

TEST_F(FullDisk, TheProtectedStorageLetsGoOfAnEntryOnAFullDiskAndKeepsTheOthers)
{
    // Each call builds a new store on the same two files, so opening again shows what a later
    // start would find.
    const auto open = [&] {
        return std::make_unique<SecretStore>(disk + "/secrets.bin",
                                             std::make_unique<KeySealer>(disk + "/secrets.key", nullptr));
    };
    auto store = open();
    // The entry of 5000 characters stays, so the removal has to write back more than one page of
    // 4096 bytes while the disk is full.
    await(store->apply({{"auth_token", "bearer"}, {"e2ee_key", QString(5000, 'k')}}));
    fill();
    EXPECT_THROW(await(store->write("another", "entry")), SecretStoreError);
    // Needs no expectation of its own: a removal that failed would throw out of await() and fail
    // the test.
    await(store->remove("auth_token"));

    free();
    store = open();
    EXPECT_THAT(await(store->keys()), ElementsAre("e2ee_key"));
    EXPECT_THAT(await(store->read("e2ee_key")), Optional(QString(5000, 'k')));
}

TEST_F(FullDisk, AWipeThatIsOwedIsNotedOnAFullDiskAsOneOfEveryRecord)
{
    OwedWipe owed(disk + "/default.sqlite.wipe");
    fill();
    EXPECT_TRUE(owed.note("alice"));
    free();
    // As the next start reads it.
    const OwedWipe read(disk + "/default.sqlite.wipe");
    EXPECT_TRUE(read.isOwed());
    EXPECT_TRUE(read.isOwedTo("alice"));
    // Only alice was noted, but bob is owed a wipe as well: a note made on a full disk is not
    // limited to the name it was made for.
    EXPECT_TRUE(read.isOwedTo("bob"));
}

} // namespace
} // namespace jorvex

namespace jorvex {
namespace {

/// A removal from one of the files that take entries out on a full disk, as a sign-out does.
struct Removal {
    const char* name;
    const char* file;
    /// Writes the entries while the disk has room.
    std::function<void(const QString& folder)> prepare;
    /// Takes the one entry out, and tells whether that reached the disk.
    std::function<bool(const QString& folder)> remove;
    /// What the file holds now, as the next start reads it: "old", "new", or anything else when it is not
    /// whole.
    std::function<QString(const QString& folder)> read;
};

const QString token = "bearer of the session";
// 20,000 characters fill more than four pages, so that rewriting the entries that stay takes
// several blocks.
const QString deviceKey = QString(20'000, 'k');
const QString credential = R"({"username":"alice","password":"remembered","byPhone":false})";

std::unique_ptr<SecretStore> openSecrets(const QString& folder)
{
    return std::make_unique<SecretStore>(folder + "/secrets.bin",
                                         std::make_unique<KeySealer>(folder + "/secrets.key", nullptr));
}

// Sorts the state of the storage into words that the tests compare. The entries that must survive
// are checked first, so "old" and "new" both imply that they are whole; an error's text equals
// neither.
QString secretsRead(const QString& folder)
{
    try {
        auto store = openSecrets(folder);
        if (await(store->read("e2ee_key")) != deviceKey ||
            await(store->read("windows.login.credential.v1")) != credential)
            return "lost the other entries";
        const auto keys = await(store->keys());
        // Three keys with the right token are the old state. With two keys the missing one is the
        // token, as both others were just read. Anything else is neither state.
        return keys.size() == 3 && await(store->read("auth_token")) == token ? "old"
               : keys.size() == 2                                            ? "new"
                                                                             : "other entries";
    } catch (const SecretStoreError& error) {
        return error.what();
    }
}

// Here the large entry is the one that goes, while in the protected storage the small token goes
// and the large entry stays. The two removals thus cover a file that shrinks a lot and one that
// hardly shrinks.
const QString waiting = QString(20'000, 'w');

// Follows the same scheme as secretsRead(): the settings that stay are checked before the removed
// entry decides between "old" and "new".
QString preferencesRead(const QString& folder)
{
    const Preferences preferences(folder + "/preferences.ini");
    if (preferences.string("app_device_id") != "the device" || preferences.string("app_language") != "en")
        return "lost the other settings";
    return preferences.string("offline_queue") == waiting ? "old"
           : !preferences.contains("offline_queue")       ? "new"
                                                          : "other settings";
}

const Removal removals[] = {
    {"protected storage", "secrets.bin",
     [](const QString& folder) {
         await(openSecrets(folder)->apply(
             {{"auth_token", token}, {"e2ee_key", deviceKey}, {"windows.login.credential.v1", credential}}));
     },
     [](const QString& folder) {
         try {
             auto store = openSecrets(folder);
             (void)await(store->keys());
             await(store->remove("auth_token"));
             return true;
         } catch (const SecretStoreError&) {
             return false;
         }
     },
     secretsRead},
    {"preferences", "preferences.ini",
     [](const QString& folder) {
         Preferences preferences(folder + "/preferences.ini");
         preferences.setString("app_device_id", "the device");
         preferences.setString("app_language", "en");
         preferences.setString("offline_queue", waiting);
         // A failed assertion in a lambda leaves only the lambda, so the test that called it goes
         // on and fails again at its own checks.
         ASSERT_TRUE(preferences.commit());
     },
     [](const QString& folder) {
         Preferences preferences(folder + "/preferences.ini");
         preferences.remove("offline_queue");
         return preferences.commitErasure();
     },
     preferencesRead},
};

TEST_F(FullDisk, ARemovalWhileAnotherProgramTakesEveryFreedBlockKeepsTheOtherEntriesAndSettings)
{
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.name);
        QStringList outcomes;
        // Who gets a freed block is a race, so one good round proves little; all twenty have to
        // end well.
        for (int round = 0; round < 20; ++round) {
            removal.prepare(disk);
            fill();
            bool removed = false;
            {
                // The hog lives for just this block, so that it competes during the removal and is
                // gone before its file is deleted.
                const DiskHog hog(disk + "/hog");
                removed = removal.remove(disk);
            }
            ASSERT_TRUE(QFile::remove(disk + "/hog"));
            free();
            const auto outcome = removal.read(disk);
            outcomes.append(outcome);
            // The report and the disk must agree: a removal that claims success but left the old
            // entry fails here, as does one that worked but reported failure.
            EXPECT_TRUE(removed && outcome == "new") << "round " << round << ": " << outcome.toStdString();
        }
        EXPECT_EQ(outcomes.count("new"), 20) << outcomes.join(", ").toStdString();
    }
}

TEST_F(FullDisk, ARemovalOnAFullDiskOfAProfileWithNoRoomKeptBesideTheFileLeavesTheFileAsItWas)
{
    const auto path = disk + "/file";
    QFile earlier(path);
    // Written with a plain QFile, so that no .room file stands beside it, as in a profile that has
    // never used this writer.
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write(QByteArray(20'000, 'o')) == 20'000);
    earlier.close();
    fill();
    EXPECT_FALSE(writeDurablyInItsRoom(path, "what is left"));
    EXPECT_EQ(fileBytes(path), QByteArray(20'000, 'o'));

    // With room, it has some kept from then on.
    free();
    // The same size as before, but written while there is room. That sets some aside, which is why
    // the same short write that failed above succeeds on the full disk below.
    EXPECT_TRUE(writeDurablyInItsRoom(path, QByteArray(20'000, 'p')));
    fill();
    EXPECT_TRUE(writeDurablyInItsRoom(path, "what is left"));
    EXPECT_EQ(fileBytes(path), "what is left");
}

#ifdef __linux__
/// Whether the system call may change a file or a folder.
bool changesFiles(quint64 call)
{
    // The older calls without a folder argument exist only on some processor architectures, hence
    // the condition. An open for reading or a close is counted too; that only adds steps at which
    // the process is ended.
    static const QSet<quint64> calls{
        SYS_write,    SYS_pwrite64, SYS_writev,  SYS_pwritev,   SYS_ftruncate, SYS_truncate,  SYS_renameat,
        SYS_linkat,   SYS_unlinkat, SYS_openat,  SYS_fsync,     SYS_fdatasync, SYS_fallocate, SYS_fchmod,
        SYS_fchmodat, SYS_close,    SYS_mkdirat, SYS_renameat2,
#ifdef SYS_open
        SYS_open,     SYS_creat,    SYS_rename,  SYS_link,      SYS_unlink,    SYS_chmod,     SYS_mkdir,
#endif
    };
    return calls.contains(call);
}

/// Runs the rewriter, and once it has stopped itself before its removal, ends it with SIGKILL as it enters
/// its step-th system call that may change a file. Its status when it ended by itself before that.
std::optional<int> rewriteEndedAt(int step, const QString& folder, const char* kind)
{
    auto program = QFile::encodeName(QCoreApplication::applicationDirPath() + "/room_rewriter");
    auto where = QFile::encodeName(folder);
    QByteArray what = kind;
    QByteArray key = QByteArray(kind) == "secrets" ? "auth_token" : "offline_queue";
    char* arguments[] = {program.data(), where.data(), what.data(), key.data(), nullptr};
    // The leak checker of a build under the sanitizers cannot run in a traced process, and would end the
    // rewriter with a failure of its own as it exits.
    auto sanitizerOptions = "ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS");
    // Without options of its own the variable becomes "ASAN_OPTIONS=detect_leaks=0"; with "a=1" it
    // becomes "ASAN_OPTIONS=a=1:detect_leaks=0".
    sanitizerOptions += sanitizerOptions.endsWith('=') ? "detect_leaks=0" : ":detect_leaks=0";
    // Holds pointers into sanitizerOptions and environ, so these must stay unchanged until the
    // child has called execve().
    std::vector<char*> environment{sanitizerOptions.data()};
    for (char** variable = environ; *variable; ++variable)
        if (!QByteArrayView(*variable).startsWith("ASAN_OPTIONS="))
            environment.push_back(*variable);
    environment.push_back(nullptr);
    // Everything that allocates is done before the fork. The child may be a copy of a process with
    // several threads, where a lock can stay held for good, so it makes only plain system calls.
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execve(arguments[0], arguments, environment.data());
        ::_exit(127);
    }
    int status = 0;
    // Lets the child run on, handing it the signal if that is not 0, and waits for its next change
    // of state. False means that the child has ended, and status then tells how.
    const auto next = [&](__ptrace_request request, int signal) {
        ::ptrace(request, child, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal)));
        ::waitpid(child, &status, 0);
        return WIFSTOPPED(status);
    };
    // Stopped as it starts, and then where it stops itself.
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
        throw std::runtime_error("the rewriter did not start");
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(static_cast<intptr_t>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)));
    // Runs to the SIGSTOP that the rewriter raises. Other signals are passed on as they came,
    // except SIGTRAP, which comes from tracing and would kill a process that does not handle it.
    for (int signal = 0; next(PTRACE_CONT, signal) && WSTOPSIG(status) != SIGSTOP;)
        signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
    if (!WIFSTOPPED(status))
        throw std::runtime_error("the rewriter ended before its removal");
    int seen = 0;
    // Starts with signal 0, which drops the SIGSTOP so that the rewriter goes on. From here it
    // stops at the entry and at the exit of each system call.
    for (int signal = 0; next(PTRACE_SYSCALL, signal);) {
        signal = 0;
        // PTRACE_O_TRACESYSGOOD adds 0x80 to the stops at system calls; any other stop is a real
        // signal, to be handed over on the next round.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info call{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof call), &call);
        // The order of the conditions matters: seen grows only at the entry of a call that counts.
        // With step 3, two such calls have been made and the third is cut off before it does
        // anything.
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY && changesFiles(call.entry.nr) && ++seen == step) {
            ::kill(child, SIGKILL);
            // Waits until the child is really gone, so that nothing still has a file open on the
            // disk when the test looks at it.
            while (::waitpid(child, &status, 0) == child && !WIFEXITED(status) && !WIFSIGNALED(status)) {
            }
            return std::nullopt;
        }
    }
    if (!WIFEXITED(status))
        throw std::runtime_error("the rewriter ended by a signal of its own");
    return WEXITSTATUS(status);
}

TEST_F(FullDisk, AProcessEndedAtAnyStepOfARemovalOnAFullDiskLeavesTheOldFileOrTheNewAndNothingOfTheOld)
{
    const QHash<QString, const char*> kinds{{"secrets.bin", "secrets"}, {"preferences.ini", "preferences"}};
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.name);
        QStringList outcomes;
        // Has no fixed end: the step grows until the rewriter makes fewer such calls than that and
        // exits by itself, which returns a status.
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            ASSERT_LT(step, 500) << "the rewriter never ended";
            // Takes away the .room file as well, so that each step starts from the same state.
            for (const auto& name : files())
                QFile::remove(disk + '/' + name);
            removal.prepare(disk);
            fill();
            const auto status = rewriteEndedAt(step, disk, kinds[removal.file]);
            free();
            // The next start: the file is the old or the new, and what the rewrite left beside it goes.
            const auto outcome = removal.read(disk);
            outcomes.append(outcome);
            ASSERT_TRUE(outcome == "old" || outcome == "new") << outcome.toStdString();
            const auto room = QDir(disk).entryList({QString(removal.file) + ".room*"}, QDir::Files);
            // Exactly one .room file may be left, so a half-made one under a longer name fails the
            // match.
            EXPECT_THAT(room, ElementsAre(QString(removal.file) + ".room"));
            // Each byte must be zero: the count of zeros equals the size only when nothing of the
            // old entries is left in the kept room.
            for (const auto& name : room)
                EXPECT_EQ(fileBytes(disk + '/' + name).count('\0'), QFileInfo(disk + '/' + name).size())
                    << name.toStdString() << " holds more than zeros";
            if (status) {
                EXPECT_EQ(*status, 0);
                EXPECT_EQ(outcome, "new");
                break;
            }
        }
        // Shows that the kills fell on both sides of the replacement. The last run ends by itself
        // and gives one "new", so only a second one proves a kill after the new file was in place.
        EXPECT_TRUE(outcomes.contains("old") && outcomes.count("new") > 1)
            << outcomes.join(", ").toStdString();
    }
}
#endif

} // namespace
} // namespace jorvex
