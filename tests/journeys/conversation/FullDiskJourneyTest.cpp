#include "core/i18n/AppLocalizations.h"
#include "core/network/Connectivity.h"
#include "core/router/AppSnackBar.h"
#include "core/secrets/SecretStore.h"
#include "core/services/api/MessageContent.h"
#include "core/services/session/AuthService.h"
#include "core/services/storage/DatabaseService.h"
#include "core/services/storage/Sql.h"
#include "core/utils/AccountPreferences.h"
#include "core/utils/Directories.h"
#include "support/DiskHog.h"
#include "support/e2ee/EncryptingActor.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "tools/devserver/Uploads.h"

#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QSettings>

#include <csignal>
#include <sys/mount.h>

namespace jorvex {
namespace {

const QString fullDiskNotice =
    "The disk is full, so messages and settings cannot be saved on this computer. Free some space.";
const QString waitingText = "a text of alice that waits to be sent";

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

    /// Leaves no room on the profile's disk, or on that of another folder.
    void fillDisk(const QString& folder = {}) const
    {
        QFile filler((folder.isEmpty() ? scratchPath("profile") : folder) + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
    }

    void awaitSignInPage() const { ASSERT_EVENTUALLY(router().location(), "/login"); }

    void freeDisk(const QString& folder = {}) const
    {
        ASSERT_TRUE(QFile::remove((folder.isEmpty() ? scratchPath("profile") : folder) + "/filler"));
    }

    /// The texts in the store's file, as the next process would read them; none while it cannot be read.
    static QStringList storedTexts()
    {
        QStringList texts;
        try {
            sql::Connection store(appDataDirectory() + "/default.sqlite", 1s);
            for (auto row = store.query("SELECT content FROM MessageModel"); row.step();)
                texts.append(row.text(0));
        } catch (const StoreError&) {
        }
        return texts;
    }

    /// A switch of the signed-in account's, as the next process would read it from the preferences' file.
    static std::optional<bool> storedAccountSwitch(const QString& key)
    {
        Preferences file(appSupportDirectory() + "/preferences.ini");
        return AccountPreferences(file, appContainer().accountId()).boolean(key);
    }

    /// Mounts a disk of its own for that folder of the profile, and tells its path.
    QString diskOfItsOwn(const QString& folderInProfile) const
    {
        const auto folder = scratchPath("profile") + '/' + folderInProfile;
        QDir().mkpath(folder);
        if (mount("tmpfs", folder.toLocal8Bit(), "tmpfs", 0, "size=16m") != 0)
            throw std::runtime_error("cannot mount a disk for " + folderInProfile.toStdString());
        return folder;
    }

    QString storeOnADiskOfItsOwn() const { return diskOfItsOwn("support/data"); }

    /// Alice signs in, and her store takes in what bob writes to her.
    void receiveSecrets()
    {
        const auto bob = server.as("bob");
        const auto chatId = bob.chatWith("alice");
        signIn("alice");
        openChat("Bob");
        for (int number = 1; number <= 300; ++number)
            bob.sendText(chatId, QString("a secret of alice, %1 ").arg(number) + QString(500, '.'));
        ASSERT_TRUE(whileTimeFlies([&] { return storedTexts().filter("a secret of alice").size() == 300; }));
    }

    /// Signs out on the full disk, and starts once more when the disk has room.
    void signOutAndStartAgainWithRoom(const QString& storeDirectory)
    {
        authServiceProvider().signOutDevice();
        awaitSignInPage();
        stopClient();
        freeDisk(storeDirectory);
        startClient();
        awaitSignInPage();
        expectNoSecretStored();
    }

    static void expectNoSecretStored()
    {
        EXPECT_THAT(storedTexts(), IsEmpty());
        for (const auto& entry : QDir(appDataDirectory()).entryInfoList(QDir::Files)) {
            QFile bytes(entry.filePath());
            ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
            EXPECT_FALSE(bytes.readAll().contains("a secret of alice")) << entry.fileName().toStdString();
        }
    }

    /// The id of a process that was killed and has ended.
    static qint64 killedProcessId()
    {
        QProcess killed;
        killed.start("sleep", {"600"});
        if (!killed.waitForStarted())
            throw std::runtime_error("cannot start a process");
        const auto id = killed.processId();
        killed.kill();
        killed.waitForFinished();
        return id;
    }

    /// Leaves the store's lock as a run that was killed leaves it, naming that process.
    static void leaveTheLockOf(qint64 processId)
    {
        const auto path = appDataDirectory() + "/default.sqlite.lock";
        QByteArray written;
        {
            QLockFile ours(path);
            ASSERT_TRUE(ours.tryLock());
            QFile lock(path);
            ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
            written = lock.readAll();
        }
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(processId) + written.mid(written.indexOf('\n')));
    }

    /// An id that no process has here, and that the system is the least likely to give one soon: the last
    /// free one below those it gave last, counting round past the highest id, since the ids wrap there (to
    /// just above the first 300, which the system keeps) and the last one given may be a low one.
    static qint64 idOfNoProcess()
    {
        const auto read = [](const char* name) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the process ids");
            return file.readAll().trimmed().toLongLong();
        };
        const auto last = read("/proc/sys/kernel/ns_last_pid");
        const auto highest = read("/proc/sys/kernel/pid_max") - 1;
        constexpr qint64 lowest = 301;
        for (auto step = 1; step < highest - lowest; ++step) {
            const auto id = last - step >= lowest ? last - step : last - step + (highest - lowest + 1);
            if (::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH)
                return id;
        }
        throw std::runtime_error("no process id is free");
    }

    /// Starts a process that holds the store's lock as a client does, or one of an earlier version, from a
    /// process id namespace of its own, where its id is one that no process has here.
    static void holdTheStoreFromAnotherNamespace(QProcess& holder, const QStringList& options)
    {
        const auto id = idOfNoProcess();
        // The test is root in a user namespace of its own, which lets it make the namespace and pick the id.
        holder.start(
            "unshare",
            QStringList{
                "--pid", "--fork", "--kill-child", "sh", "-c",
                QString("echo %1 > /proc/sys/kernel/ns_last_pid && \"$0\" \"$@\"; exit $?").arg(id - 1),
                QCoreApplication::applicationDirPath() + "/store_lock_holder", appDataDirectory()} +
                options);
        ASSERT_TRUE(
            waitUntil([&] { return holder.canReadLine() || holder.state() == QProcess::NotRunning; }));
        ASSERT_EQ(holder.readLine().trimmed(), "held " + QByteArray::number(id))
            << holder.readAllStandardError().constData();
        ASSERT_TRUE(::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH);
    }

    /// Alice's store takes in her texts; then a start on a full disk finds the lock of that process.
    void startOnAFullDiskUnderTheLockOf(qint64 processId, const QString& storeDirectory)
    {
        receiveSecrets();
        stopClient();
        leaveTheLockOf(processId);
        fillDisk(storeDirectory);
        startClient();
        ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
        ASSERT_FALSE(loggedLines().filter("SQLite is not available: the disk is full").isEmpty());
    }

    /// Alice signs out on a full disk while that holder runs, and starts again with room.
    void signOutWhileAProcessOfAnotherNamespaceHoldsTheStore(const QStringList& holderOptions)
    {
        const auto storeDirectory = storeOnADiskOfItsOwn();
        receiveSecrets();
        stopClient();
        QProcess holder;
        holdTheStoreFromAnotherNamespace(holder, holderOptions);
        fillDisk(storeDirectory);
        startClient();
        ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
        ASSERT_FALSE(loggedLines().filter("SQLite is not available: the disk is full").isEmpty());

        // The lock names an id that means no process here; the holder runs all the same.
        authServiceProvider().signOutDevice();
        awaitSignInPage();
        stopClient();
        freeDisk(storeDirectory);
        EXPECT_EQ(storedTexts().filter("a secret of alice").size(), 300);

        // Nor does a start with room take the lock over.
        startClient();
        awaitSignInPage();
        ASSERT_TRUE(whileTimeFlies([] {
            return !loggedLines()
                        .filter("SQLite is not available: another process holds the database")
                        .isEmpty();
        }));
        stopClient();
        EXPECT_EQ(storedTexts().filter("a secret of alice").size(), 300);
        EXPECT_EQ(holder.state(), QProcess::Running);
        holder.kill();
        holder.waitForFinished();
    }

    /// The device's key pairs in protected storage, as the running client reads them.
    static QMap<QString, QString> deviceKeys()
    {
        QMap<QString, QString> keys;
        for (const auto& key : await(secretStoreProvider().keys())) {
            if (key.startsWith("e2ee_"))
                keys.insert(key, await(secretStoreProvider().read(key)).value_or(QString()));
        }
        return keys;
    }

    /// Alice, signed in automatically, holds her chat with bob: his text, his picture that she has seen, his
    /// file that she has downloaded, and a text of hers that waits to be sent, which the server refuses from
    /// here on. Then every disk fills. What a sign-out removes from the store and the media frees room only
    /// on disks of their own, so that the preferences and the protected storage find none at any step.
    void holdAChatAndFillTheDisks()
    {
        ownDisks = {storeOnADiskOfItsOwn(), diskOfItsOwn("support/media_cache"), diskOfItsOwn("cache")};
        const auto bob = server.as("bob");
        const auto chatId = bob.chatWith("alice");
        bob.sendText(chatId, bobsText);
        const QJsonObject picture{
            {"url", devserver::storeUpload(server.backend(), "images", "a.png", pictureBytes)}};
        bob.sendText(chatId, {},
                     {{"type", int(WireType::image)}, {"content", QJsonObject{{"media", picture}}}});
        const QJsonObject file{{"url", devserver::storeUpload(server.backend(), "files", "a.bin", fileBytes)},
                               {"name", "notes.txt"},
                               {"size", fileBytes.size()}};
        bob.sendText(chatId, {}, {{"type", int(WireType::file)}, {"content", QJsonObject{{"file", file}}}});
        signIn("alice");
        openChat("Bob");
        ASSERT_EVENTUALLY(item("thumbnail").property("hasImage"), true);
        click("notes.txt");
        item("downloaded");
        server.faults().failWith("POST /message/send", 502, devserver::Faults::always);
        send(waitingText);
        ASSERT_TRUE(whileTimeFlies([&] { return filesOfTheAccount().contains("support/preferences.ini"); }));
        for (const auto& disk : ownDisks + QStringList{QString()})
            fillDisk(disk);
    }

    void signOutInTheSettings()
    {
        click("rail > Me");
        click("meMenu > Settings");
        wheel("settingsList", -20);
        click("Logout");
        click("Sign out");
    }

    /// As the window's close button does, once the sign-out and what it wipes are done.
    void quit()
    {
        window().close();
        ASSERT_TRUE(whileTimeFlies([&] { return !window().isVisible(); }));
        stopClient();
    }

    /// The files of the profile that hold any of what alice's chat left.
    QStringList filesOfTheAccount() const
    {
        const QDir profile(appSupportDirectory() + "/..");
        QStringList found;
        QDirIterator files(profile.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const auto bytes = file.readAll();
            if (bytes.contains(bobsText.toUtf8()) || bytes.contains(waitingText.toUtf8()) ||
                bytes.contains(pictureBytes) || bytes.contains(fileBytes))
                found.append(profile.relativeFilePath(file.fileName()));
        }
        return found;
    }

    /// The start after the sign-out, with room on the disk, is at the sign-in page, with nothing of alice's
    /// in any file; and when she signs in again, what waited to be sent stays unsent.
    void expectTheNextStartSignedOutWithNothingOfTheAccount()
    {
        for (const auto& disk : ownDisks + QStringList{QString()})
            freeDisk(disk);
        server.faults().clear();
        server.goOnline();
        startClient();
        ASSERT_TRUE(whileTimeFlies(
            [&] { return router().location() == "/login" || router().location() == "/home"; }));
        // The start drops what the sign-out left, now that the disk has room.
        whileTimeFlies([&] { return filesOfTheAccount().isEmpty(); }, 100ms, 1min);
        EXPECT_THAT(filesOfTheAccount(), IsEmpty());
        for (const auto* key : {"auth_token", "user_id", "auth_user_data", "windows.login.restore.user.v1"})
            EXPECT_THAT(await(secretStoreProvider().keys()), Not(Contains(key)));
        ASSERT_EQ(router().location(), "/login") << "the sign-out did not hold";

        // A chat's texts go in the order written, so what still waited would go before this one.
        submitSignIn("alice", server.password());
        ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
        openChat("Bob");
        send("written after the sign-out");
        EXPECT_EVENTUALLY(server.textsSeenBy("alice"), Contains("written after the sign-out"));
        EXPECT_THAT(server.textsSeenBy("alice"), Not(Contains(waitingText)));
    }

    /// What alice's chat leaves on her device, beside her text that waits.
    const QString bobsText = "a secret that bob told alice";
    const QByteArray pictureBytes = encodedPicture({40, 30}, Qt::darkMagenta);
    const QByteArray fileBytes = "the notes that bob gave alice";
    /// The disks of their own that holdAChatAndFillTheDisks() mounted.
    QStringList ownDisks;

    /// How many records each try of those that found no room wrote again.
    static QList<int> retries()
    {
        static const QRegularExpression saving("Saving (\\d+) messages that found no room before");
        QList<int> sizes;
        for (const auto& line : loggedLines()) {
            if (const auto match = saving.match(line); match.hasMatch())
                sizes.append(match.captured(1).toInt());
        }
        return sizes;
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
    // The first start has told of its network already; this start's queue tells of it once more.
    const auto toldBefore = loggedLines().filter("[OfflineQueue] Initial network").size();
    startClient();
    openChat("Bob");
    // The queue follows the network a moment after the start.
    ASSERT_TRUE(whileTimeFlies(
        [&] { return loggedLines().filter("[OfflineQueue] Initial network").size() > toldBefore; }));
    connectivityProvider().setOnline(false);
    fillDisk();
    send("one");
    send("two");

    item("messageBar > " + fullDiskNotice);
    EXPECT_EQ(loggedLines().filter("[OfflineQueue] Save error").size(), 2);
    connectivityProvider().setOnline(true);
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("one", "two"));
}

TEST_F(FullDisk, TextsWrittenOnAFullDiskWhileTheNetworkIsDownWaitAsSentAndGoOnceInOrderWhenItReturns)
{
    server.as("bob").chatWith("alice");
    signIn("alice");
    openChat("Bob");
    ASSERT_TRUE(
        whileTimeFlies([] { return !loggedLines().filter("[OfflineQueue] Initial network").isEmpty(); }));
    connectivityProvider().setOnline(false);
    server.goOffline();
    fillDisk();
    const QStringList texts{"k-1", "k-2", "k-3"};
    for (const auto& text : texts)
        send(text);
    ASSERT_FALSE(loggedLines().filter("[OfflineQueue] Save error").isEmpty());

    // Nothing has failed: they wait for the network.
    ASSERT_FALSE(whileTimeFlies([&] { return shows("messageList > status-failed"); }, 1s, 20s));
    EXPECT_EQ(orderShown("messageList", texts), texts);
    server.goOnline();
    connectivityProvider().setOnline(true);
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), texts);
    ASSERT_TRUE(whileTimeFlies([&] { return !shows("messageList > status-sending"); }));
    EXPECT_EQ(orderShown("messageList", texts), texts);
    EXPECT_EQ(server.textsSeenBy("bob"), texts);
}

TEST_F(FullDisk, TextsThatFailedWhileTheirQueueCouldNotBeSavedAreSentAtTheNextStart)
{
    // The store lies on a disk with room; the preferences, beside it, on the one that the test fills.
    const auto storeDirectory = scratchPath("profile") + "/support/data";
    QDir().mkpath(storeDirectory);
    ASSERT_EQ(mount("tmpfs", storeDirectory.toLocal8Bit(), "tmpfs", 0, "size=64m"), 0);
    server.as("bob").chatWith("alice");
    signIn("alice");
    openChat("Bob");
    // The server cannot be reached, but the computer does not know: each text fails as it is sent.
    server.goOffline();
    fillDisk();
    const QStringList texts{"k-1", "k-2", "k-3"};
    for (const auto& text : texts)
        send(text);
    ASSERT_TRUE(whileTimeFlies([] { return loggedLines().filter("[OfflineQueue] Enqueued").size() == 3; }));
    ASSERT_TRUE(whileTimeFlies([&] { return !shows("messageList > status-sending"); }));
    EXPECT_TRUE(shows("messageList > status-failed"));
    ASSERT_FALSE(loggedLines().filter("[OfflineQueue] Save error").isEmpty());

    stopClient();
    ASSERT_TRUE(QFile::remove(scratchPath("profile") + "/filler"));
    // What could not be written is not there for a new process, though this one still holds it in memory.
    QSettings preferences(appSupportDirectory() + "/preferences.ini", QSettings::IniFormat);
    preferences.remove("offline_message_queue");
    preferences.sync();
    ASSERT_EQ(preferences.status(), QSettings::NoError);
    server.goOnline();
    startClient();
    openChat("Bob");
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), texts);
    ASSERT_TRUE(whileTimeFlies([&] { return !shows("messageList > status-sending"); }));
    EXPECT_EQ(orderShown("messageList", texts), texts);
    EXPECT_FALSE(shows("messageList > status-failed"));
}

TEST_F(FullDisk, AFailedRowThatCouldNotBeStoredIsStillInItsPlaceAfterARestart)
{
    const auto bob = server.as("bob");
    const auto chatId = bob.chatWith("alice");
    signIn("alice");
    openChat("Bob");
    send("k-1");
    ASSERT_TRUE(whileTimeFlies([&] { return server.textsSeenBy("bob").size() == 1; }));
    fillDisk();
    // Bob has blocked alice since: her text stays, failed, for her to send again.
    server.faults().answerWith("/message/send",
                               Actor::Response::envelope(403, "对方已将你加入黑名单，无法发送消息"));
    send("k-2");
    ASSERT_TRUE(whileTimeFlies([&] { return shows("messageList > status-failed"); }));
    ASSERT_FALSE(loggedLines().filter("Failed to save messages: database or disk is full").isEmpty());

    // Room comes back, and bob writes.
    ASSERT_TRUE(QFile::remove(scratchPath("profile") + "/filler"));
    bob.sendText(chatId, "k-3");
    ASSERT_TRUE(whileTimeFlies([&] { return shows("messageList > k-3"); }));
    restartClient();
    openChat("Bob");
    ASSERT_TRUE(whileTimeFlies([&] { return shows("messageList > k-3"); }));
    EXPECT_EQ(orderShown("messageList", {"k-1", "k-2", "k-3"}), QStringList({"k-1", "k-2", "k-3"}));
    EXPECT_TRUE(shows("messageList > status-failed"));
}

TEST_F(FullDisk, AStartOnAFullDiskKeepsTheSessionAndTheNextStartWithRoomIsStillSignedInWithTheSameKeys)
{
    server.setSetting("message_crypto_mode", "strict");
    const EncryptingActor bob(server, "bob");
    const auto chatId = bob.chatWith("alice");
    signIn("alice");
    // The pair is made, and the device that the server has it for.
    ASSERT_EVENTUALLY(deviceKeys().keys().filter("e2ee_registered_device_").size(), 1);
    const auto keys = deviceKeys();
    ASSERT_EQ(keys.size(), 3);
    stopClient();

    fillDisk();
    startClient();
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
    item("messageBar > " + fullDiskNotice);
    stopClient();
    // What the start found no room to write leaves the protected storage as it was, not empty.
    EXPECT_GT(QFileInfo(appSupportDirectory() + "/secrets.bin").size(), 0);

    freeDisk();
    startClient();
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
    EXPECT_THAT(loggedLines().filter("Protected storage"), IsEmpty());
    EXPECT_EQ(deviceKeys(), keys);
    bob.sendText(chatId, "written when there was room");
    openChat("Bob");
    ASSERT_TRUE(whileTimeFlies([&] { return shows("messageList > written when there was room"); }));
    EXPECT_EQ(server.requestCount("PUT /user/e2ee/device-key"), 1);
}

TEST_F(FullDisk, APictureSavedToAFullDiskSaysThatItWasNotSavedAndLeavesNoFile)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto bob = server.as("bob");
    const auto chatId = bob.chatWith("alice");
    // Small enough for the toolkit to hold its bytes back until the file is closed.
    const auto bytes = encodedPicture({40, 30}, Qt::darkCyan);
    const QJsonObject media{{"url", devserver::storeUpload(server.backend(), "images", "a.png", bytes)}};
    bob.sendText(chatId, {}, {{"type", int(WireType::image)}, {"content", QJsonObject{{"media", media}}}});
    signIn("alice");
    openChat("Bob");
    click("imageBubble");
    ASSERT_EVENTUALLY(item("photo").property("naturalSize"), QSize(40, 30));

    // The picture goes to a disk of its own, which is full; the profile's has room.
    const auto folder = scratchPath("stick");
    QDir().mkpath(folder);
    ASSERT_EQ(mount("tmpfs", folder.toLocal8Bit(), "tmpfs", 0, "size=1m"), 0);
    fillDisk(folder);
    chooser.saveTarget = folder + "/saved.png";
    click("Save image");
    item("Save failed: the disk is full. Free some space and try again.");
    screenshots("full-disk-save");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});

    freeDisk(folder);
    click("Save image");
    item("File saved");
    EXPECT_EQ(contentOf(chooser.saveTarget), bytes);
}

TEST_F(FullDisk, AQrCodeExportedToAFullDiskSaysThatTheDiskIsFullAndOneRefusedPointsToPermissions)
{
    auto& chooser = ScriptedFileChooser::install();
    signIn("alice");
    click("rail > " + localized("nav_self"));
    click("meMenu > My QR code");
    item("MyQrCodePage > Alice");
    const auto full = scratchPath("stick");
    const auto readOnly = scratchPath("locked");
    for (const auto& folder : {full, readOnly})
        QDir().mkpath(folder);
    ASSERT_EQ(mount("tmpfs", full.toLocal8Bit(), "tmpfs", 0, "size=1m"), 0);
    ASSERT_EQ(mount("tmpfs", readOnly.toLocal8Bit(), "tmpfs", MS_RDONLY, "size=1m"), 0);
    fillDisk(full);

    // A full disk was said to be a matter of permissions.
    const struct {
        AppLanguage language;
        QString folder;
        QString told;
        QStringList files;
    } cases[] = {
        {AppLanguage::en, full, "Save failed: the disk is full. Free some space and try again.", {"filler"}},
        {AppLanguage::en, readOnly, "Could not complete this action. Check permissions and try again.", {}},
        {AppLanguage::zhCN, full, "保存失败：磁盘已满，请清理空间后重试", {"filler"}},
        {AppLanguage::zhCN, readOnly, "操作未完成，请检查权限后重试", {}},
    };
    for (const auto& [language, folder, told, files] : cases) {
        SCOPED_TRACE(told.toStdString());
        setLanguage(language);
        setTheme(language == AppLanguage::en ? ThemeMode::light : ThemeMode::dark);
        appSnackBarProvider().hide();
        chooser.saveTarget = folder + "/code.png";
        click("qrSave");
        item("messageBar > " + told);
        screenshot(QString("full-disk-qr-%1-%2").arg(languageCode(language), QFileInfo(folder).fileName()));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
        EXPECT_EVENTUALLY(item("qrSave").isEnabled(), true);
    }
}

TEST_F(FullDisk, ADownloadToAFullDiskSaysThatItFailedAndLeavesNoShortFile)
{
    const auto bob = server.as("bob");
    const auto chatId = bob.chatWith("alice");
    const QByteArray bytes(300'000, 'f');
    for (const auto* name : {"kept.pdf", "new.pdf"}) {
        const QJsonObject file{{"url", devserver::storeUpload(server.backend(), "files", "a.bin", bytes)},
                               {"name", name},
                               {"size", bytes.size()}};
        bob.sendText(chatId, {}, {{"type", int(WireType::file)}, {"content", QJsonObject{{"file", file}}}});
    }
    // Downloads go to a disk of their own; the profile's has room.
    const auto folder = scratchPath("profile") + "/support/media_cache";
    QDir().mkpath(folder);
    ASSERT_EQ(mount("tmpfs", folder.toLocal8Bit(), "tmpfs", 0, "size=1m"), 0);
    signIn("alice");
    openChat("Bob");
    click("kept.pdf");
    item("downloaded");
    fillDisk(folder);

    // A private file is fetched again each time it is opened, which a full disk refuses as it does the first.
    for (const auto* name : {"kept.pdf", "new.pdf"}) {
        SCOPED_TRACE(name);
        appSnackBarProvider().hide();
        click(name);
        item("messageBar > Download failed. Please try again.");
    }
    screenshots("full-disk-download");
    EXPECT_THAT(findAll("downloaded"), IsEmpty());
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();) {
        const auto name = file.nextFileInfo().fileName();
        EXPECT_TRUE(name == "filler" || (name == "kept.pdf" && file.fileInfo().size() == bytes.size()))
            << file.filePath().toStdString();
    }
}

TEST_F(FullDisk, ASwitchTurnedOnAFullDiskSaysThatItIsNotSavedAndIsWrittenOnceThereIsRoom)
{
    // Only the preferences meet the full disk, and only for the switch: the window has saved its size by
    // then.
    storeOnADiskOfItsOwn();
    signIn("alice");
    ASSERT_TRUE(whileTimeFlies([] { return !loggedLines().filter("[Window] State saved").isEmpty(); }));
    router().push("/settings/notifications");
    auto& groups = item("groupNotificationSwitch");
    ASSERT_TRUE(groups.property("selected").toBool());
    fillDisk();

    click("groupNotificationSwitch");
    item("messageBar > " + fullDiskNotice);
    screenshots("full-disk-setting");
    EXPECT_FALSE(groups.property("selected").toBool());
    EXPECT_EQ(storedAccountSwitch("notification_group"), std::nullopt);

    // Room comes back, and the user does nothing more: the change is in the file, whatever ends this run.
    freeDisk();
    EXPECT_TRUE(whileTimeFlies([] { return storedAccountSwitch("notification_group") == false; }, 100ms, 8s));
    restartClient();
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
    router().push("/settings/notifications");
    EXPECT_FALSE(item("groupNotificationSwitch").property("selected").toBool());
}

TEST_F(FullDisk, AStartOnAFullDiskSaysThatTheDiskIsFullAndNothingOfAnotherProcess)
{
    signIn("alice");
    stopClient();
    // A client that was killed leaves its lock behind, naming a process that has ended.
    leaveTheLockOf(killedProcessId());
    fillDisk();

    startClient();
    item("messageBar > " + fullDiskNotice);
    const auto log = loggedLines().join('\n');
    EXPECT_TRUE(log.contains("SQLite is not available: the disk is full")) << log.right(3000).toStdString();
    EXPECT_FALSE(log.contains("another process"));
}

TEST_F(FullDisk, AStartOnAFullDiskOpensTheStoreOnceThereIsRoomAndWritesWhatWaitsWithoutAnotherText)
{
    const auto bob = server.as("bob");
    const auto chatId = bob.chatWith("alice");
    signIn("alice");
    stopClient();
    fillDisk();
    startClient();
    openChat("Bob");
    send("typed on a full disk");
    bob.sendText(chatId, "written to a full disk");
    ASSERT_TRUE(whileTimeFlies([&] { return shows("messageList > written to a full disk"); }));
    ASSERT_FALSE(loggedLines().filter("SQLite is not available: the disk is full").isEmpty());
    ASSERT_TRUE(whileTimeFlies([&] { return server.textsSeenBy("bob").contains("typed on a full disk"); }));

    // Room comes back, and nothing is typed.
    freeDisk();
    EXPECT_TRUE(whileTimeFlies(
        [&] {
            const auto stored = storedTexts();
            return stored.contains("typed on a full disk") && stored.contains("written to a full disk");
        },
        100ms, 1min));
}

TEST_F(FullDisk, MessagesThatArriveOnAFullDiskAreTriedAgainAtAPaceAndStoredOnceThereIsRoom)
{
    const auto bob = server.as("bob");
    const auto chatId = bob.chatWith("alice");
    signIn("alice");
    openChat("Bob");
    fillDisk();
    const auto from = Clock::elapsed();
    for (int number = 1; number <= 300; ++number)
        bob.sendText(chatId, QString("b-%1").arg(number));
    ASSERT_TRUE(whileTimeFlies([&] { return shows("messageList > b-300"); }));
    // The disk stays full for a minute.
    whileTimeFlies([] { return false; }, 1s, 1min);
    const auto minutes = std::chrono::duration<double, std::ratio<60>>(Clock::elapsed() - from).count();
    const auto full =
        loggedLines().filter(QRegularExpression("^\\[Message\\] .*database or disk is full")).size();
    EXPECT_LE(retries().size(), 1 + 6 * minutes);
    EXPECT_THAT(retries(), Each(Le(200)));
    // What arrives while the disk stays full waits for those tries rather than fail on its own.
    EXPECT_LE(full, 100);
    // Nor does it fill the log with the writes that only cache the chats.
    EXPECT_LE(loggedLines().filter("database or disk is full").size(), full + 10);

    freeDisk();
    EXPECT_TRUE(whileTimeFlies([&] { return storedTexts().contains("b-300"); }, 100ms, 1min));
}

TEST_F(FullDisk, ASignOutOnAFullDiskLeavesNoMessageOfTheAccountForTheNextStart)
{
    // The store lies on a disk of its own, which the sign-out's other steps, that remove files, leave full.
    const auto storeDirectory = storeOnADiskOfItsOwn();
    receiveSecrets();
    // The journal of a fresh start holds no room of its own.
    restartClient();
    fillDisk(storeDirectory);
    signOutAndStartAgainWithRoom(storeDirectory);
}

TEST_F(FullDisk, ASignOutAfterAStartOnAFullDiskLeavesNoMessageOfTheAccountForTheNextStart)
{
    const auto storeDirectory = storeOnADiskOfItsOwn();
    receiveSecrets();
    stopClient();
    fillDisk(storeDirectory);
    startClient();
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
    ASSERT_FALSE(loggedLines().filter("SQLite is not available: the disk is full").isEmpty());
    signOutAndStartAgainWithRoom(storeDirectory);
}

TEST_F(FullDisk, ASignOutAfterAStartOnAFullDiskOverTheLockOfAKilledRunLeavesNoMessageOfTheAccount)
{
    const auto storeDirectory = storeOnADiskOfItsOwn();
    startOnAFullDiskUnderTheLockOf(killedProcessId(), storeDirectory);
    signOutAndStartAgainWithRoom(storeDirectory);
}

TEST_F(FullDisk, ASignOutOnAFullDiskLeavesTheStoreOfAProcessThatStillHoldsItsLock)
{
    const auto storeDirectory = storeOnADiskOfItsOwn();
    QProcess running;
    running.start("sleep", {"600"});
    ASSERT_TRUE(running.waitForStarted());
    startOnAFullDiskUnderTheLockOf(running.processId(), storeDirectory);
    authServiceProvider().signOutDevice();
    awaitSignInPage();
    stopClient();
    freeDisk(storeDirectory);
    EXPECT_EQ(storedTexts().filter("a secret of alice").size(), 300);
    EXPECT_TRUE(QFile::exists(appDataDirectory() + "/default.sqlite.lock"));
}

TEST_F(FullDisk, ASignOutLeavesTheStoreOfAProcessOfAnotherPidNamespaceThatHoldsItsLock)
{
    signOutWhileAProcessOfAnotherNamespaceHoldsTheStore({});
}

TEST_F(FullDisk, ASignOutLeavesTheStoreOfAnEarlierVersionInAnotherPidNamespaceThatHoldsItsLock)
{
    signOutWhileAProcessOfAnotherNamespaceHoldsTheStore({"--as-before"});
}

TEST_F(FullDisk, ASignOutOnAFullDiskWithTheServerAwayLeavesNothingOfTheAccountOnceTheProgramQuits)
{
    holdAChatAndFillTheDisks();
    server.goOffline();
    signOutInTheSettings();
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/login"; }));
    quit();
    expectTheNextStartSignedOutWithNothingOfTheAccount();
}

TEST_F(FullDisk, ASignOutOnAFullDiskThatTheServerHearsLeavesNothingOfTheAccountOnceTheProgramQuits)
{
    holdAChatAndFillTheDisks();
    signOutInTheSettings();
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/login"; }));
    EXPECT_EQ(server.requestCount("POST /auth/logout"), 1);
    quit();
    expectTheNextStartSignedOutWithNothingOfTheAccount();
}

TEST_F(FullDisk, ASignOutOnAFullDiskCutShortWhileTheServerIsSilentLeavesNothingOfTheAccount)
{
    holdAChatAndFillTheDisks();
    server.faults().swallow("POST /auth/logout");
    signOutInTheSettings();
    ASSERT_EVENTUALLY(server.requestCount("POST /auth/logout"), 1);
    // The program ends while it waits for the server's answer, as a crash would end it.
    stopClient();
    expectTheNextStartSignedOutWithNothingOfTheAccount();
}

TEST_F(FullDisk, ASignOutOnAFullDiskThatAnotherProgramKeepsWritingToKeepsTheDeviceKeysAndTheSettings)
{
    server.setSetting("message_crypto_mode", "strict");
    // What the sign-out leaves of the protected storage: all but the session and the automatic sign-in.
    const auto kept = [] {
        QMap<QString, QString> entries;
        for (const auto& key : await(secretStoreProvider().keys()))
            entries.insert(key, await(secretStoreProvider().read(key)).value_or(QString()));
        for (const auto* key : {"auth_token", "user_id", "auth_user_data", "windows.login.restore.user.v1"})
            entries.remove(key);
        return entries;
    };
    const auto deviceId = [] {
        return Preferences(appSupportDirectory() + "/preferences.ini").string("app_device_id");
    };
    // Each block that a removal frees goes to the other program at once: a rewrite that gave up the file's
    // room first lost the whole file in most rounds.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        signIn("alice");
        ASSERT_EVENTUALLY(deviceKeys().keys().filter("e2ee_registered_device_").size(), 1);
        const auto entries = kept();
        const auto device = deviceId();
        ASSERT_TRUE(device);
        fillDisk();
        {
            const DiskHog otherProgram(scratchPath("profile") + "/hog");
            authServiceProvider().signOutDevice();
            awaitSignInPage();
            stopClient();
        }
        ASSERT_TRUE(QFile::remove(scratchPath("profile") + "/hog"));
        freeDisk();

        startClient();
        awaitSignInPage();
        EXPECT_EQ(kept(), entries);
        EXPECT_THAT(await(secretStoreProvider().keys()), Not(Contains("auth_token")));
        EXPECT_EQ(deviceId(), device);
        stopClient();
    }
    EXPECT_EQ(server.requestCount("PUT /user/e2ee/device-key"), 1);
}

} // namespace
} // namespace jorvex
