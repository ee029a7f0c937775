#include "core/secrets/SecretStore.h"
#include "core/secrets/OwnerOnlyFile.h"
#include "core/secrets/platform/linux/DesktopKeyring.h"
#include "support/OwnMemory.h"
#include "support/Rounds.h"
#include "support/Testing.h"

#include <QDir>

#include <QProcess>

namespace jorvex {
namespace {

/// A keyring over a slot, which holds nothing while the keyring is locked.
class SlotKeyring : public Keyring {
public:
    explicit SlotKeyring(std::optional<QByteArray>& slot) : slot_(slot) {}

    Task<std::optional<QByteArray>> read() override
    {
        co_await nextTurn();
        co_return slot_;
    }
    Task<bool> write(QByteArray key) override
    {
        slot_ = key;
        co_return true;
    }

private:
    std::optional<QByteArray>& slot_;
};

class SecretStoreTest : public ContainerTest {
protected:
    SecretStore& reopen(std::unique_ptr<Keyring> keyring)
    {
        return store_.emplace(file, std::make_unique<KeySealer>(keyFile, std::move(keyring)));
    }
    SecretStore& reopen() { return reopen(std::make_unique<SlotKeyring>(keyring)); }

    const QString file = scratchPath("secrets.bin");
    const QString keyFile = scratchPath("secrets.key");
    std::optional<QByteArray> keyring = QByteArray();

private:
    std::optional<SecretStore> store_;
};

TEST_F(SecretStoreTest, EntriesSurviveARestartInOrderAndEncrypted)
{
    auto& store = reopen();
    store.write("token", "first");
    store.write("gone", "soon");
    await(store.apply({{"token", "密-bearer"}, {"gone", std::nullopt}}));

    EXPECT_THAT(await(reopen().read("token")), Optional(QString("密-bearer")));
    EXPECT_THAT(await(reopen().keys()), ElementsAre("token"));
    EXPECT_FALSE(readOwnerOnlyFile(file)->contains("bearer"));
    EXPECT_FALSE(QFile::exists(keyFile));
}

TEST_F(SecretStoreTest, WithoutADesktopKeyringTheKeyLiesInAnOwnerOnlyFile)
{
    await(reopen(std::make_unique<DesktopKeyring>()).write("token", "t"));
    for (const auto& path : {file, keyFile})
        EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    EXPECT_THAT(await(reopen().read("token")), Optional(QString("t")));
}

TEST_F(SecretStoreTest, ALockedKeyringCostsNoData)
{
    await(reopen().write("token", "t"));
    const auto key = std::exchange(keyring, std::nullopt);
    EXPECT_THROW(await(reopen().write("token", "other")), SecretStoreError);
    keyring = key;
    EXPECT_THAT(await(reopen().read("token")), Optional(QString("t")));
}

TEST_F(SecretStoreTest, ADamagedFileOrKeyStartsAnEmptyStore)
{
    keyring.reset();
    const std::pair<QString, std::function<void(QByteArray&)>> damages[] = {
        {file, [](QByteArray& bytes) { bytes[22] = char(bytes[22] ^ 1); }},
        {file, [](QByteArray& bytes) { bytes.truncate(5); }},
        {keyFile, [](QByteArray& bytes) { bytes.truncate(5); }},
    };
    for (const auto& [path, damage] : damages) {
        await(reopen().write("token", "bearer"));
        auto bytes = *readOwnerOnlyFile(path);
        damage(bytes);
        writeOwnerOnlyFile(path, bytes);
        EXPECT_THAT(await(reopen().keys()), IsEmpty());
        EXPECT_TRUE(QFile::remove(file + ".unreadable"));
    }
}

TEST_F(SecretStoreTest, AWriteThatFailsChangesNothing)
{
    auto& store = reopen();
    await(store.write("token", "t"));
    ASSERT_TRUE(QFile::remove(file) && QDir().mkdir(file));
    EXPECT_THROW(await(store.write("token", "other")), SecretStoreError);
    EXPECT_THAT(await(store.read("token")), Optional(QString("t")));
}

/// A second process of the program on the same profile, with a store of its own over the same files. It finds
/// the key in the key file, so the stores here that share it are opened without a keyring.
class Peer {
public:
    explicit Peer(const QString& folder)
    {
        process_.start(QCoreApplication::applicationDirPath() + "/secret_store_peer", {folder});
        EXPECT_TRUE(process_.waitForStarted());
    }
    ~Peer()
    {
        process_.closeWriteChannel();
        process_.waitForFinished();
    }

    void tell(const QString& line) { process_.write(line.toUtf8() + '\n'); }
    QString answer()
    {
        if (!waitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }))
            return "(no answer)";
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QString ask(const QString& line)
    {
        tell(line);
        return answer();
    }

private:
    QProcess process_;
};

// Each change now takes a lock file and reads the file again, and each read looks at the file.
TEST_F(SecretStoreTest, ThousandsOfChangesAndReadsHoldNoFileThreadOrMemory)
{
    auto& store = reopen();
    const auto round = [&](int number) {
        const auto key = QString("e2ee_key_%1").arg(number % 20);
        if (number % 3 == 2)
            await(store.remove(key));
        else
            await(store.write(key, QString(200, 'k') + QString::number(number)));
        EXPECT_EQ(await(store.read(key)).has_value(), number % 3 != 2);
    };
    expectRoundsHoldNothing(50, 2000, round, "a change");
    // The key lies in the keyring here; the room is kept for taking entries out on a full disk.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"secrets.bin", "secrets.bin.room"}))
        << "a temporary or lock file was left beside the store";
}

TEST_F(SecretStoreTest, TwoProcessesOnOneProfileKeepWhatEachWroteAndRemoved)
{
    auto& ours = reopen(nullptr);
    await(ours.apply({{"auth_token", "the token"}, {"user_id", "alice"}}));
    Peer theirs(QFileInfo(file).absolutePath());
    ASSERT_EQ(theirs.ask("read auth_token"), "the token");

    // Each process changes the store while the other holds what it read before.
    await(ours.write("e2ee_private_key_alice", "the device key"));
    EXPECT_EQ(theirs.ask("write windows.login.credential.v1 remembered"), "ok");
    EXPECT_EQ(theirs.ask("remove auth_token"), "ok");
    await(ours.write("broadcast.media.v1.batch", "checkpoint"));

    const auto stored = [](SecretStore& store) {
        QMap<QString, QString> entries;
        for (const auto& key : await(store.keys()))
            entries.insert(key, await(store.read(key)).value_or("(none)"));
        return entries;
    };
    const QMap<QString, QString> both{{"user_id", "alice"},
                                      {"e2ee_private_key_alice", "the device key"},
                                      {"windows.login.credential.v1", "remembered"},
                                      {"broadcast.media.v1.batch", "checkpoint"}};
    EXPECT_EQ(stored(ours), both);
    for (const auto& key : {"e2ee_private_key_alice", "broadcast.media.v1.batch", "auth_token"})
        EXPECT_EQ(theirs.ask(QString("read ") + key), both.value(key, "(none)")) << key;
    EXPECT_EQ(stored(reopen(nullptr)), both);
}

TEST_F(SecretStoreTest, AChangeWaitsForAnotherProcessThatIsBetweenReadingTheFileAndWritingIt)
{
    auto& ours = reopen(nullptr);
    await(ours.write("first", "written"));
    Peer theirs(QFileInfo(file).absolutePath());
    ASSERT_EQ(theirs.ask("hold theirs written"), QString("held"));

    // Ours waits for the other's lock, which lets the other write. Had ours written at once, "go" lets the
    // other write over it.
    await(ours.write("ours", "mine"));
    theirs.tell("go");
    EXPECT_EQ(theirs.answer(), QString("wrote while another waited"));

    auto& after = reopen(nullptr);
    for (const auto& [key, value] : {std::pair{"first", "written"}, {"theirs", "written"}, {"ours", "mine"}})
        EXPECT_THAT(await(after.read(key)), Optional(QString(value))) << key;
}

} // namespace
} // namespace jorvex
