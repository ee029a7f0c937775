#include "core/secrets/SecretStore.h"
#include "core/secrets/OwnerOnlyFile.h"
#include "core/secrets/platform/linux/DesktopKeyring.h"
#include "support/Testing.h"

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

} // namespace
} // namespace jorvex
