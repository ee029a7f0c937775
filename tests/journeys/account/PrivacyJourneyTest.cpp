/*
 * Changes privacy, language, password and the account itself through the settings, then compares
 * the page, the client's stored values and the server's state. Most journeys open their page with
 * openPage() and look past the interface with the fixture's helpers, which question the server
 * directly. Refusals and lost connections must leave all of them unchanged, and switching accounts
 * must not carry one user's options to another. The plain tests at the end check the form's rules
 * and the accepted spellings of settings.
 */
#include "core/utils/AccountPreferences.h"
#include "domain/people/PrivacySettingsService.h"
#include "features/settings/security/AccountCodeDialogState.h"
#include "journeys/account/AccountJourney.h"
#include "support/Testing.h"
#include "tools/devserver/model/Privacy.h"

namespace jorvex {
namespace {

class PrivacyJourney : public AccountJourney {
protected:
    // Both Privacy and Account and security lead to PrivacySettingsPage, so row decides which part
    // of it is shown.
    void openPage(const QString& row)
    {
        openSettings();
        click("settingsList > " + row);
        item("PrivacySettingsPage");
    }

    devserver::PrivacyChoices choicesOf(const QString& name)
    {
        return server.backend().state<devserver::Privacy>().of(server.userId(name));
    }

    /// What the server says to a request that carries the token of a session of its own.
    int statusWithToken(const QString& token)
    {
        // Asked of the routes directly, so the running client and its own session play no part:
        // 200 means the token still works, 401 that its session has ended.
        return server.routes()
            .answer(server.backend(), {.method = "GET",
                                       .path = "/api/v1/user/me",
                                       .headers = {{"authorization", "Bearer " + token.toUtf8()}}})
            .status;
    }

    bool bobSeesAlicesPhone()
    {
        // Looks at whether the field is there at all, since a hidden number is left out of the
        // answer.
        return server.as("bob").get("/user/" + server.userId("alice")).data().toObject().contains("phone");
    }
};

TEST_F(PrivacyJourney, WhatTheServerRefusesOrNeverHearsFlipsBackAndSaysSo)
{
    // Stored in the server's Chinese form for everybody, which the page must show in the
    // interface's language. The assertion below makes sure the number is visible first, so that
    // hiding it later means something.
    server.as("alice").put("/user/privacy", {{"phone_visibility", "所有人"}});
    ASSERT_TRUE(bobSeesAlicesPhone());
    signIn("alice");
    openPage("Privacy");
    item("phoneRow > Everybody");
    screenshots("privacy");

    click("phoneRow");
    screenshots("privacy-phone-choice");
    click("Nobody");
    item("phoneRow > Nobody");
    // The row may change before the request has arrived, so the stored value is waited for; only
    // then is bob's view certain to follow it.
    EXPECT_EVENTUALLY(choicesOf("alice").phoneVisibility, "nobody");
    EXPECT_FALSE(bobSeesAlicesPhone());
    // The marked choice sends nothing.
    const auto puts = server.requestCount("PUT /user/privacy");
    click("phoneRow");
    click("Nobody");
    EXPECT_EQ(server.requestCount("PUT /user/privacy"), puts);

    server.faults().answerWith("PUT /user/privacy", devserver::Response::envelope(403, "没有权限"));
    // The switch was on, so after the refusal it must be on again, and the server must still hold
    // the old value.
    click("phoneSearch");
    item("You do not have permission to do this");
    EXPECT_TRUE(item("phoneSearch").property("selected").toBool());
    EXPECT_TRUE(choicesOf("alice").allowPhoneSearch);

    click("PrivacySettingsPage > back");
    click("settingsList > Account and security");
    item("PrivacySettingsPage > Device Lock");
    screenshots("account-security");
    server.goOffline();
    click("deviceLock");
    ASSERT_TRUE(whileTimeFlies([&] { return shows("No connection. The setting was not saved."); }));
    screenshots("device-lock-refused");
    // The switch, the client's settings and the server's user must agree that the lock is still
    // off.
    EXPECT_FALSE(item("deviceLock").property("selected").toBool());
    EXPECT_FALSE(privacySettingsProvider().value().deviceLockEnabled);
    EXPECT_FALSE(server.user("alice").deviceLock);
    server.goOnline();
}

TEST_F(PrivacyJourney, TheSessionCountFollowsTheServerAndLoggingOutOtherDevicesEndsTheirSessions)
{
    signIn("alice");
    openPage("Account and security");
    item("sessionsRow > 1 device");

    // Signed in elsewhere while the page is open: the server's event brings the new count.
    const auto laptop = server.issueToken("alice", "her-laptop");
    item("sessionsRow > 2 devices");
    // The token has to work now, or the 401 after the sign-out would prove nothing.
    ASSERT_EQ(statusWithToken(laptop), 200);

    click("PrivacySettingsPage > Log Out Other Devices");
    item("Sign out all other devices? This will end every login session except the current one.");
    click("End");
    item("All other sessions ended");
    item("sessionsRow > 1 device");
    screenshots("other-sessions-ended");
    EXPECT_EQ(statusWithToken(laptop), 401);
    EXPECT_EQ(server.eventsFor("alice", "force_logout").last()["device_ids"].toArray(),
              QJsonArray{"her-laptop"});
}

TEST_F(PrivacyJourney, EachAccountHasItsOwnOptions)
{
    signIn("alice");
    // Set on the server behind the client, before the page is opened, so that the page has to
    // fetch it and to read the Chinese word as Nobody.
    server.as("alice").put("/user/privacy", {{"last_seen_visibility", "无"}, {"device_lock_enabled", true}});
    openPage("Privacy");
    item("lastSeenRow > Nobody");

    switchTo("bob");
    openPage("Privacy");
    item("lastSeenRow > Everybody");
    // Alice's lock is on, so a value left over from her session would show up here.
    EXPECT_FALSE(privacySettingsProvider().value().deviceLockEnabled);
    EXPECT_EQ(accountPreferencesProvider().string("privacy_last_seen"), "everyone");
}

TEST_F(PrivacyJourney, EachAccountComesBackInItsOwnLanguage)
{
    signIn("alice");
    openSettings();
    click("settingsList > Language");
    click("繁體中文");
    EXPECT_EVENTUALLY(currentLanguage(), AppLanguage::zhTW);
    // Bob never chose, and keeps what shows; alice's choice comes back with her.
    setLanguage(AppLanguage::en);
    switchTo("bob");
    EXPECT_EQ(currentLanguage(), AppLanguage::en);
    // English is showing when alice returns, so the last check passes only if her own choice was
    // kept.
    switchTo("alice");
    EXPECT_EVENTUALLY(currentLanguage(), AppLanguage::zhTW);
}

TEST_F(PrivacyJourney, ThePasswordChangesByAnSmsCodeAndSignsOut)
{
    signIn("alice");
    openPage("Account and security");
    click("passwordRow");
    item("AccountCodeDialog");
    // Seven characters as typed but five once trimmed. The missing code is reported first; when it
    // is there, the length is the next problem, as the repeated password already matches.
    fill("newPassword", " 12345 ");
    fill("repeatedPassword", "12345");
    click("confirmCode");
    item("Enter the SMS verification code");
    enterSmsCode("accountCode");
    click("confirmCode");
    item("Use at least 6 characters");
    // Long enough now, so the difference between the two is the only problem left.
    fill("newPassword", "changed-1");
    fill("repeatedPassword", "changed-2");
    click("confirmCode");
    item("The two new passwords do not match");
    fill("repeatedPassword", "changed-1");
    screenshots("password-by-sms");
    click("confirmCode");

    awaitLocation("/login");
    item("Password changed. Sign in again.");
    EXPECT_TRUE(server.user("alice").hasPassword("changed-1"));
}

TEST_F(PrivacyJourney, DeletingTheAccountWipesOnlyItsOwnPreferences)
{
    signIn("bob");
    // Written by its full key, so it can be read back at the end, when no one is signed in.
    preferencesProvider().setString("account/" + server.userId("bob") + "/favourite", "bob's");
    switchTo("alice");
    // Taken now, because the server no longer knows alice when her key is looked up after the
    // deletion.
    const auto alice = server.userId("alice");
    accountPreferencesProvider().setString("favourite", "alice's");

    openPage("Account and security");
    click("Delete My Account");
    screenshots("delete-account-warning");
    click("Continue");
    item("AccountCodeDialog");
    // The word must match in case as well, and it is refused here before any code has been asked
    // for.
    fill("deleteWord", "delete");
    click("confirmCode");
    item("Please enter DELETE exactly");
    fill("deleteWord", "DELETE");
    enterSmsCode("accountCode");
    // Kept for the search through the log lines at the end.
    const auto code = server.lastSmsCode();
    screenshots("delete-account");
    click("confirmCode");

    awaitLocation("/login");
    item("Account deleted");
    EXPECT_FALSE(preferencesProvider().contains("account/" + alice + "/favourite"));
    EXPECT_EQ(preferencesProvider().string("account/" + server.userId("bob") + "/favourite"), "bob's");
    EXPECT_EQ(server.backend().accounts().findByName("alice"), nullptr);
    for (const auto& line : loggedLines())
        EXPECT_FALSE(line.contains(code)) << line.toStdString();
}

TEST(AccountCode, IsCheckedBeforeAnythingIsSent)
{
    const struct {
        bool deletion;
        const char *confirmation, *code, *password, *repeated, *problem;
    } cases[] = {
        {true, "delete", "123456", "", "", "Please enter DELETE exactly"},
        {true, " DELETE", "123456", "", "", "Please enter DELETE exactly"},
        {true, "DELETE", "  ", "", "", "Enter the SMS verification code"},
        {true, "DELETE", "123456", "", "", ""},
        {false, "", "123456", " 12345 ", "12345", "Use at least 6 characters"},
        {false, "", "123456", "123456", "1234567", "The two new passwords do not match"},
        {false, "", "123456", " 123456", "123456 ", ""},
    };
    for (const auto& [deletion, confirmation, code, password, repeated, problem] : cases)
        EXPECT_EQ(accountCodeProblem(deletion, confirmation, code, password, repeated), problem)
            << confirmation;
}

TEST(PrivacySettingsValues, TakeEveryAcceptedFormAndKeepWhatTheyDoNotKnow)
{
    // The cached value differs from what 1 would mean as a switch. As 1 is not a boolean, the
    // cached false must survive.
    const PrivacySettings cached{.allowPhoneSearch = false};
    const auto settings =
        PrivacySettings::fromJson(Json(QJsonObject{{"last_seen_visibility", "所有人"},
                                                   {"phone_visibility", "Nobody"},
                                                   {"group_invite_permission", "  friends  "},
                                                   {"allow_phone_search", 1},
                                                   {"device_lock_enabled", true},
                                                   {"auto_delete_account", "3 个月"}}),
                                  cached);
    // Chinese and English forms end up as the same stored word, whatever their case, while
    // friends, which is not a known choice, is kept and merely trimmed.
    EXPECT_EQ(settings.lastSeenVisibility, "everyone");
    EXPECT_EQ(settings.phoneVisibility, "nobody");
    EXPECT_EQ(settings.groupInvitePermission, "friends");
    EXPECT_FALSE(settings.allowPhoneSearch);
    EXPECT_TRUE(settings.deviceLockEnabled);
    EXPECT_EQ(settings.autoDeleteAccount, "3_months");
    // The way back to the server uses its Chinese word, and an unknown value serves as its own
    // label.
    EXPECT_EQ(privacyVisibilityServerValue("My Contacts"), "联系人");
    EXPECT_EQ(privacyVisibilityLabel("friends"), "friends");
    EXPECT_EQ(normalizeAutoLockValue("5 分钟"), "5_minutes");
}

} // namespace
} // namespace jorvex
