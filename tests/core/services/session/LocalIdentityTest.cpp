#include "core/services/session/AuthService.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using LocalIdentity = ContainerTest;

TEST_F(LocalIdentity, TheEightNewestAccountsAreKeptEachOnce)
{
    auto& accounts = accountManagerProvider();
    for (int number = 1; number <= 9; ++number)
        accounts.upsert({QString::number(number), "old"});
    accounts.upsert({"5", "new"});
    accounts.upsert({"10", ""});

    QStringList uuids;
    for (const auto& account : accounts.getAccounts())
        uuids.append(account.uuid);
    EXPECT_THAT(uuids, ElementsAre("5", "9", "8", "7", "6", "4", "3", "2"));
    EXPECT_EQ(accounts.getAccounts().first().token, "new");
}

TEST_F(LocalIdentity, TheDeviceIdSurvivesARestart)
{
    const auto id = deviceServiceProvider().getDeviceId();
    restartContainer();
    EXPECT_EQ(deviceServiceProvider().getDeviceId(), id);
    EXPECT_EQ(id.size(), 36);
}

TEST_F(LocalIdentity, TheRememberedSignInChangesOnlyWhenANameIsGiven)
{
    auto& login = windowsLoginProvider();
    await(login.save("u", {true, "138", "secret", true}));
    EXPECT_TRUE(await(login.canRestore("u")));
    EXPECT_FALSE(await(login.canRestore("v")));
    await(login.save("u", {}));
    EXPECT_FALSE(await(login.canRestore("u")));
    EXPECT_THAT(await(login.remembered()), Optional(RememberedLogin{"138", "secret", true}));

    await(login.save("u", {.username = "138"}));
    EXPECT_FALSE(await(login.remembered()));
    await(secretStoreProvider().write("windows.login.credential.v1", "{broken"));
    EXPECT_FALSE(await(login.remembered()));
}

TEST_F(LocalIdentity, ALegacySessionMovesIntoProtectedStorageWithoutOverwritingIt)
{
    preferencesProvider().setString("auth_token", "plain");
    preferencesProvider().setString("user_id", "u");
    await(secretStoreProvider().write("auth_token", "protected"));
    await(tokenStorageProvider().migrateFromSharedPreferences());

    EXPECT_THAT(await(secretStoreProvider().read("auth_token")), Optional(QString("protected")));
    EXPECT_THAT(await(tokenStorageProvider().getUserId()), Optional(QString("u")));
    EXPECT_FALSE(preferencesProvider().contains("user_id"));
}

TEST_F(LocalIdentity, AUserRecordReadsBackAsItWasWritten)
{
    const auto user = User::fromJson(QJsonObject{{"id", 7},
                                                 {"uuid", "u"},
                                                 {"short_id", 123456},
                                                 {"avatar", "uploads/a.png"},
                                                 {"last_seen", "2024-05-06T07:08:09.123456789+08:00"}});
    EXPECT_EQ(user.jorvexId(), "123456");
    EXPECT_EQ(user.avatar, ApiConfig::origin() + "/uploads/a.png");
    EXPECT_EQ(user.lastSeen.toMSecsSinceEpoch(), 1714950489123);
    EXPECT_TRUE(user.toJson()["phone"].isNull());
    EXPECT_EQ(User::fromJson(user.toJson()), user);
    EXPECT_THROW(User::fromJson(QJsonObject{{"nickname", 1}}), JsonError);
}

} // namespace
} // namespace jorvex
