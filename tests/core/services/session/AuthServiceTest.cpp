#include "core/platform/AppLifecycle.h"
#include "core/services/session/AccountSecurityService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Directories.h"
#include "support/server/Retries.h"
#include "support/server/ServerTest.h"

namespace jorvex {
namespace {

using devserver::Response;

class AuthTest : public ServerTest {
protected:
    AuthTest()
    {
        Clock::freeze();
        start();
    }

    static AuthService& auth() { return authServiceProvider(); }
    static QString storedToken()
    {
        return await(secretStoreProvider().read("auth_token")).value_or(QString());
    }

    void start()
    {
        QObject::connect(&auth(), &AuthService::sessionEnded,
                         [this](SessionEnd reason) { ends.append(reason); });
        awaitThroughRetries(signalled(&auth(), &AuthService::stateChanged));
        // A stored session opens before the server has answered for it.
        passTimeUntil([] { return !auth().isStarting(); });
    }
    void restart()
    {
        restartContainer();
        start();
    }
    ApiResponse<> signIn(const QString& username)
    {
        return await(
            auth().login({username, server.password()}, SignInChoices{true, username, server.password()}));
    }
    void awaitHeld() { ASSERT_EVENTUALLY(server.faults().heldCount(), 1); }

    /// What is shown, what requests carry, what is stored and whose services exist are all one user's.
    void expectSignedIn(const QString& username)
    {
        EXPECT_EQ(auth().status(), AuthStatus::authenticated);
        EXPECT_EQ(auth().userId(), server.userId(username));
        EXPECT_EQ(appContainer().accountId(), auth().userId());
        EXPECT_EQ(apiClientProvider().token(), auth().state().token);
        EXPECT_EQ(storedToken(), auth().state().token);
        const auto* session = server.backend().accounts().findSession(auth().state().token);
        EXPECT_TRUE(session && session->userId == auth().userId());
    }
    void expectSignedOut(const QString& error = {})
    {
        EXPECT_EQ(auth().status(), AuthStatus::unauthenticated);
        EXPECT_EQ(auth().state().error, error);
        EXPECT_FALSE(auth().user());
        EXPECT_EQ(appContainer().accountId(), "");
        EXPECT_FALSE(apiClientProvider().hasToken());
    }

    QList<SessionEnd> ends;
};

TEST_F(AuthTest, AWrongAndThenTheRightPassword)
{
    EXPECT_EQ(await(auth().login({"alice", "wrong!"})).message, "Incorrect username or password");
    expectSignedOut("Incorrect username or password");

    EXPECT_TRUE(await(auth().login({server.user("alice").phone, server.password(), true})).isSuccess());
    expectSignedIn("alice");
    EXPECT_EQ(server.requests("/auth/login").last().text("device_id"), deviceServiceProvider().getDeviceId());
    EXPECT_THAT(accountManagerProvider().getAccounts(), SizeIs(1));
    EXPECT_EVENTUALLY(server.socketCount("alice"), 1);

    restart();
    expectSignedOut();
    EXPECT_EQ(storedToken(), "");
}

TEST_F(AuthTest, AnAnswerWithoutTokenOrUserIsNoSignIn)
{
    const QJsonObject user{{"uuid", "u"}};
    for (const QJsonObject& data :
         {QJsonObject{{"user", user}}, QJsonObject{{"token", "t"}},
          QJsonObject{{"token", "t"}, {"user", QJsonObject{}}}, QJsonObject{{"token", 5}, {"user", user}}}) {
        server.faults().answerWith("POST /auth/*", data, 3);
        EXPECT_EQ(signIn("alice").code, -1);
        EXPECT_EQ(await(auth().verifyDeviceLockLogin("ticket", "123456")).code, -1);
        EXPECT_EQ(await(auth().registerAccount({"dave", "secret1", "Dave"})).code, -1);
        expectSignedOut("Invalid registration response.");
        EXPECT_EQ(storedToken(), "");
    }
}

TEST_F(AuthTest, ANewDeviceNeedsItsSmsCode)
{
    server.user("alice").deviceLock = true;
    const auto challenge = signIn("alice");
    EXPECT_EQ(challenge.code, deviceLockChallengeCode);
    expectSignedOut();
    EXPECT_FALSE(await(windowsLoginProvider().remembered()));

    const auto ticket = challenge.data["verify_ticket"].string();
    EXPECT_EQ(await(auth().verifyDeviceLockLogin(ticket, "x")).message, "Incorrect verification code");
    await(auth().verifyDeviceLockLogin(ticket, server.lastSmsCode(), SignInChoices{true}));
    restart();
    expectSignedIn("alice");
}

TEST_F(AuthTest, ASignInWhoseAnswerIsLostIsNotSentAgain)
{
    // From a new device, a repeat would send a second code and leave the first one useless.
    server.user("alice").deviceLock = true;
    server.faults().dropAnswer("/auth/login");
    EXPECT_EQ(awaitThroughRetries(auth().login({"alice", server.password()})).code, -1);
    EXPECT_EQ(server.requestCount("/auth/login"), 1);
    expectSignedOut("Network connection failed. Check your network settings.");
}

TEST_F(AuthTest, RegistersBindsAPhoneAndResetsThePassword)
{
    auto& security = accountSecurityServiceProvider();
    await(auth().registerAccount({"dave", "secret1", "Dave"}));
    expectSignedIn("dave");
    EXPECT_THAT(writtenKeys(server.requests("/auth/register").first().body),
                ElementsAre("username", "password", "nickname", "device_id", "device_type", "device_name"));

    await(security.sendPhoneBindCode("13900000001"));
    await(security.bindPhone("13900000001", server.lastSmsCode()));
    await(security.sendPhoneBindCode("13900000002", PhoneCodeTarget::currentPhone));
    const auto oldCode = server.lastSmsCode();
    await(security.sendPhoneBindCode("13900000002", PhoneCodeTarget::newPhone));
    await(security.bindPhone("13900000002", server.lastSmsCode(), oldCode));
    EXPECT_EQ(auth().user()->phone, "13900000002");
    EXPECT_THAT(writtenKeys(server.requests("/user/phone/bind").first().body), ElementsAre("phone", "code"));
    EXPECT_THAT(writtenKeys(server.requests("/user/phone/change/send-code").last().body),
                ElementsAre("phone", "target"));
    EXPECT_THAT(writtenKeys(server.requests("/user/phone/change").first().body),
                ElementsAre("phone", "code", "old_code"));

    await(auth().signOutDevice());
    EXPECT_EQ(await(security.sendPasswordResetCode("13900000001")).message, "User does not exist");
    await(security.sendPasswordResetCode("13900000002"));
    await(security.resetPasswordByCode("13900000002", server.lastSmsCode(), server.password()));
    EXPECT_THAT(writtenKeys(server.requests("/auth/password/reset-by-code").first().body),
                ElementsAre("phone", "code", "new_password"));
    EXPECT_TRUE(signIn("dave").isSuccess());
    await(security.changePasswordByCode("000000", "secret2"));
    EXPECT_THAT(writtenKeys(server.requests("/user/password/change-by-code").first().body),
                ElementsAre("code", "new_password"));
    await(
        auth().updateProfile({.nickname = "D", .username = "dave2", .avatar = "uploads/d.png", .bio = "Hi"}));
    EXPECT_THAT(writtenKeys(server.requests("PUT /user/me").first().body),
                ElementsAre("nickname", "username", "avatar", "bio"));
    await(auth().login({"13900000002", server.password(), true}));
    EXPECT_THAT(writtenKeys(server.requests("/auth/login").last().body),
                ElementsAre("username", "by_phone", "password", "device_id", "device_type", "device_name"));
}

TEST_F(AuthTest, AutomaticSignInRenewsAnExpiredTokenOnce)
{
    signIn("alice");
    const auto token = storedToken();
    server.expireTokens();
    restart();
    expectSignedIn("alice");
    EXPECT_NE(storedToken(), token);
    EXPECT_EQ(server.requestCount("/auth/refresh"), 1);
    EXPECT_EVENTUALLY(webSocketServiceProvider().isConnected(), true);
}

TEST_F(AuthTest, TheCachedUserOutlastsAServerInTroubleButNotARefusal)
{
    signIn("alice");
    for (const int status : {502, 408, 429}) {
        server.faults().failWith("/user/me", status);
        restart();
        expectSignedIn("alice");
    }
    server.goOffline();
    restart();
    expectSignedIn("alice");
    EXPECT_EQ(auth().user()->username, "alice");
    await(secretStoreProvider().remove("auth_user_data"));
    restart();
    expectSignedIn("alice");
    EXPECT_THAT(ends, IsEmpty());

    server.goOnline();
    server.faults().failWith("/user/me", 403);
    restart();
    expectSignedOut();
    EXPECT_THAT(ends, ElementsAre(SessionEnd::signedOut));
}

TEST_F(AuthTest, SignInWorksForTheRunWhenProtectedStorageDoesNot)
{
    restartContainer();
    ASSERT_TRUE(QDir().mkdir(appSupportDirectory() + "/secrets.bin"));
    start();
    EXPECT_TRUE(signIn("alice").isSuccess());
    await(auth().logout());
    expectSignedOut();
}

TEST_F(AuthTest, ASwitchClosesTheOldAccountBeforeTheNewTokenIsUsed)
{
    signIn("alice");
    server.expireTokens();
    await(auth().getCurrentUser());
    const auto aliceToken = auth().state().token;
    QString tokenAtClosing;
    QObject::connect(
        &appContainer(), &Container::accountClosing, &auth(),
        [&] { tokenAtClosing = apiClientProvider().token(); }, Qt::SingleShotConnection);
    server.faults().hold("/user/me");
    const auto reload = auth().getCurrentUser();
    awaitHeld();

    signIn("bob");
    server.faults().release();
    await(reload);
    expectSignedIn("bob");
    EXPECT_EQ(tokenAtClosing, aliceToken);

    EXPECT_EQ(accountManagerProvider().getAccounts().last().token, aliceToken);
    EXPECT_TRUE(await(auth().loginWithToken(aliceToken)));
    expectSignedIn("alice");
    EXPECT_THAT(ends, ElementsAre(SessionEnd::switched, SessionEnd::switched));
    EXPECT_EVENTUALLY(std::pair(server.socketCount("alice"), server.socketCount("bob")), Pair(1, 0));
}

TEST_F(AuthTest, AnOfflineSwitchNeverShowsOneUserWhileActingAsAnother)
{
    signIn("alice");
    const auto aliceToken = auth().state().token;
    server.goOffline();
    EXPECT_FALSE(awaitThroughRetries(auth().loginWithToken(server.issueToken("bob"))));
    expectSignedOut("Network error. Check your connection and try again.");
    EXPECT_TRUE(awaitThroughRetries(auth().loginWithToken(aliceToken)));
    expectSignedIn("alice");
    EXPECT_THAT(ends, ElementsAre(SessionEnd::switched));
}

TEST_F(AuthTest, OnlyTheNewestProfileSnapshotCounts)
{
    signIn("alice");
    server.faults().hold("/user/me", 2);
    const auto reload = auth().getCurrentUser();
    awaitHeld();
    const auto older = auth().updateProfile({.nickname = "Older"});
    ASSERT_EVENTUALLY(server.faults().heldCount(), 2);
    await(auth().updateProfile({.nickname = "Newer"}));
    server.faults().release();
    await(reload);
    EXPECT_TRUE(await(older).isSuccess());
    EXPECT_EQ(auth().user()->nickname, "Newer");

    server.faults().answerWith("PUT /user/me", Response());
    await(auth().updateProfile({.avatar = "uploads/a.png"}));
    const auto stored = User::fromJson(*await(tokenStorageProvider().getUserData()));
    EXPECT_EQ(stored.avatar, server.origin() + "/uploads/a.png");
    EXPECT_EQ(stored.nickname, "Newer");
}

TEST_F(AuthTest, SignOutEndsAfterFiveSecondsWhateverFails)
{
    signIn("alice");
    auth().hooks().clearPushToken = []() -> Task<> { throw std::runtime_error("no push service"); };
    server.faults().hold("/auth/logout");
    const auto signOut = auth().signOutDevice();
    awaitHeld();
    // The server has revoked the token by now, which must not turn the sign-out into a mere expiry.
    await(apiClientProvider().get("user/me", {.fresh = true}));
    Clock::advance(5s);
    await(signOut);

    expectSignedOut();
    EXPECT_THAT(ends, ElementsAre(SessionEnd::signedOut));
    EXPECT_EQ(storedToken(), "");
    EXPECT_THAT(accountManagerProvider().getAccounts(), IsEmpty());
    EXPECT_TRUE(await(windowsLoginProvider().remembered()));
}

TEST_F(AuthTest, ASignInSupersedesASignOutThatStillWaits)
{
    signIn("alice");
    server.faults().hold("/auth/logout");
    const auto signOut = auth().signOutDevice();
    awaitHeld();
    signIn("bob");
    server.faults().release();
    await(signOut);
    expectSignedIn("bob");
    EXPECT_THAT(ends, ElementsAre(SessionEnd::switched));
}

TEST_F(AuthTest, ASignOutThatAFailedSignInSupersededIsNotUndoneOnResume)
{
    signIn("alice");
    server.faults().hold("/auth/logout");
    auth().signOutDevice();
    awaitHeld();
    await(auth().login({"bob", "wrong!"}));
    await(auth().ensureSessionRecoveredOnResume());
    expectSignedOut("Incorrect username or password");
    EXPECT_EQ(storedToken(), "");
}

TEST_F(AuthTest, ExpiryKeepsThePasswordButNotTheAutomaticSignIn)
{
    signIn("alice");
    server.revokeSessions("alice");
    await(auth().getCurrentUser());
    EXPECT_EVENTUALLY(ends, ElementsAre(SessionEnd::expired));
    expectSignedOut("Session expired. Please log in again.");
    EXPECT_EQ(storedToken(), "");
    EXPECT_TRUE(await(windowsLoginProvider().remembered()));
    EXPECT_FALSE(await(windowsLoginProvider().canRestore(server.userId("alice"))));
}

TEST_F(AuthTest, ResumingRefreshesTheTokenAtMostEveryThreeMinutes)
{
    signIn("alice");
    const auto token = storedToken();
    appLifecycleProvider().setState(AppLifecycleState::hidden);
    appLifecycleProvider().setState(AppLifecycleState::resumed);
    ASSERT_EVENTUALLY(auth().state().token, Ne(token));
    expectSignedIn("alice");

    Clock::advance(179s);
    await(auth().ensureSessionRecoveredOnResume());
    EXPECT_EQ(server.requestCount("/auth/refresh"), 1);

    Clock::advance(1s);
    server.faults().hold("/auth/refresh");
    const auto recovery = auth().ensureSessionRecoveredOnResume();
    awaitHeld();
    await(auth().logout());
    server.faults().release();
    await(recovery);
    expectSignedOut();
    EXPECT_EQ(storedToken(), "");
}

} // namespace
} // namespace jorvex
