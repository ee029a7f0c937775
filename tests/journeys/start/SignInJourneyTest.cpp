/*
 * Drives the whole client against a test server, from the sign-in page to home, and checks what
 * the page shows as well as which requests the server counted. Tests that depend on a stored
 * session sign in first, stop the client, change the server and only then start again. The request
 * log is cleared in between where requests are counted, so that the counts cover the new start
 * alone. Others restart the client to prove that a setting, or a remembered password, was stored.
 */
#include "core/services/session/AuthService.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

using SignInJourney = Journey;

TEST_F(SignInJourney, AWrongPasswordIsExplainedAndTheRightOneOpensHome)
{
    startClient();
    click("signIn");
    item("Please read and agree to the Terms and Privacy Policy");
    // The notice is on screen by now, so the click has been handled and a zero count means that
    // the login was held back.
    EXPECT_EQ(server.requestCount("POST /auth/login"), 0);
    // The page's own words follow a change of language.
    setLanguage(AppLanguage::zhCN);
    item("请先阅读并同意用户协议和隐私政策");
    setLanguage(AppLanguage::en);

    submitSignIn("alice", "not-her-password");
    // Leaving out the first letter lets both "Incorrect" and "incorrect" match.
    EXPECT_EVENTUALLY(
        texts(), Contains(ResultOf([](const QString& text) { return text.contains("ncorrect"); }, true)));
    EXPECT_EQ(textOf("username"), "alice");
    screenshots("sign-in");

    submitSignIn("alice", server.password());
    EXPECT_EVENTUALLY(router().location(), "/home");
}

TEST_F(SignInJourney, ACardThatTheWindowCutsShortShowsThatItScrolls)
{
    startClient();
    EXPECT_FALSE(shows("scrollThumb"));
    resize(430, 400);
    EXPECT_EVENTUALLY(shows("scrollThumb"), true);
    EXPECT_FALSE(shows("Register Now")) << "it lies below the fold";
    resize(430, 900);
    EXPECT_EVENTUALLY(shows("scrollThumb"), false);
}

TEST_F(SignInJourney, ARememberedPasswordReturnsOnlyWithItsOwnName)
{
    startClient();
    click("Remember password");
    submitSignIn("alice", server.password());
    ASSERT_EVENTUALLY(router().location(), "/home");

    restartClient();
    EXPECT_EVENTUALLY(textOf("username"), "alice");
    EXPECT_EQ(item("password").property("text"), server.password());
    click("username");
    // One more character makes the name another one, and the password must be gone at once:
    // nothing here waits for it.
    type("x");
    EXPECT_EQ(item("password").property("text"), "");
}

TEST_F(SignInJourney, AnExpiredTokenIsRefreshedOnceAtARestart)
{
    signIn("alice");
    stopClient();
    // The client is stopped first, so it cannot renew its token before the start under test.
    server.expireTokens();
    server.clearLogs();

    startClient();
    bool sawSignIn = false;
    EXPECT_TRUE(waitUntil([&] {
        // Once true, the flag stays true, so a visit to the sign-in page that a poll catches still
        // fails the test after home has opened.
        sawSignIn = sawSignIn || router().location() == "/login";
        return router().location() == "/home";
    }));
    EXPECT_FALSE(sawSignIn);
    // The stored account opens before the server has had its say on the token: the renewal follows the
    // refusal, and may not have reached the server yet.
    waitForWorkToEnd();
    EXPECT_EQ(router().location(), "/home");
    EXPECT_EQ(server.requestCount("POST /auth/refresh"), 1);
}

/// The session was ended from another device while the client was closed: at the start both the user's
/// record and the renewal are refused. The session ends as expired, with its text in the session's state,
/// and the sign-in page shows only its own form and messages, as it does for any signed-out start.
TEST_F(SignInJourney, ASessionEndedElsewhereWhileClosedEndsAsExpiredAtTheStart)
{
    signIn("alice");
    stopClient();
    server.revokeSessions("alice");
    server.clearLogs();

    startClient();
    EXPECT_EVENTUALLY(router().location(), "/login");
    EXPECT_EVENTUALLY(authServiceProvider().state().error, "Session expired. Please log in again.");
    // One request each: neither refusal is tried again.
    EXPECT_EQ(server.requestCount("GET /user/me"), 1);
    EXPECT_EQ(server.requestCount("POST /auth/refresh"), 1);
    // The state holds this text, yet the page must not show it.
    EXPECT_FALSE(shows("Session expired. Please log in again."));
    submitSignIn("alice", server.password());
    EXPECT_EVENTUALLY(router().location(), "/home");
}

TEST_F(SignInJourney, WithTheServerDownTheCachedAccountOpensAndConnectsLater)
{
    signIn("alice");
    stopClient();
    server.goOffline();

    startClient();
    ASSERT_TRUE(whileTimeFlies([&] { return router().location() == "/home"; }));
    // The server is offline, so the id can only come from what the client stored.
    EXPECT_EQ(authServiceProvider().userId(), server.userId("alice"));

    server.goOnline();
    EXPECT_TRUE(whileTimeFlies([&] { return server.socketCount("alice") == 1; }));
}

TEST_F(SignInJourney, LanguageAndThemeChangeUnderAShowingPage)
{
    startClient();
    item("Login to your account");
    // The pixel near the window's corner lies on the background. Lightness runs from 0 for black
    // to 255 for white.
    const auto brightness = [&] { return window().grabWindow().pixelColor(2, 2).lightness(); };
    EXPECT_EVENTUALLY(brightness(), Gt(230));

    setLanguage(AppLanguage::zhTW);
    setTheme(ThemeMode::dark);
    item("登入您的帳號");
    EXPECT_EVENTUALLY(brightness(), Lt(25));

    restartClient();
    item("登入您的帳號");
    EXPECT_EVENTUALLY(brightness(), Lt(25));
}

TEST_F(SignInJourney, TheAgreementOffersARetryAndEscapeLeavesIt)
{
    startClient();
    // The fault meets the first request only: Retry succeeds without its being lifted.
    server.faults().failWith("GET /app/privacy-policy", 404);
    click("Privacy Policy");
    click("Retry");
    waitUntilGone("Load failed");
    // More than 100 characters is more than a heading or an error line, so the agreement itself
    // has arrived.
    EXPECT_EVENTUALLY(texts("AgreementPage").join(' ').size(), Gt(100));
    screenshots("agreement");

    press(Qt::Key_Escape);
    item("Login to your account");
}

TEST_F(SignInJourney, TheAgreementsComeInTheUsersLanguage)
{
    startClient();
    setLanguage(AppLanguage::zhCN);
    click("《隐私政策》");
    EXPECT_EVENTUALLY(texts("AgreementPage").join(' ').toStdString(), HasSubstr("短信验证码只会打印出来"));
    screenshots("agreement-zh");
    press(Qt::Key_Escape);
    setLanguage(AppLanguage::zhTW);
    click("《使用者協議》");
    EXPECT_EVENTUALLY(texts("AgreementPage").join(' ').toStdString(),
                      HasSubstr("請勿使用你在其他地方用過的密碼"));
}

TEST_F(SignInJourney, ANewerVersionIsOfferedAndNeverBlocksTheStart)
{
    // The number has to stay above the client's own version, or no offer appears.
    server.setSetting("app_version_windows", "99.1");
    startClient();
    item("New Version Available");
    screenshots("update-offer");
    click("Later");
    item("Login to your account");
}

} // namespace
} // namespace jorvex
