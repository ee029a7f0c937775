/*
 * Follows sessions from sign-in to their end: switching accounts on one client, forced logout,
 * locks left behind, and the demand for a phone number. The tests prepare the server, act through
 * the window, and judge by the page reached, the texts shown and the sessions the server still
 * holds. Checks that a text is absent come after a lookup of one that is present, since a page
 * that has not loaded yet would pass them. Restarts show what was really kept on disk.
 */
#include "core/utils/Directories.h"
#include "journeys/account/AccountJourney.h"
#include "tools/devserver/model/Memberships.h"

#include <QFile>

namespace jorvex {
namespace {

class SessionJourney : public AccountJourney {
protected:
    void openSwitcher() const
    {
        openSettings();
        clickAtEndOfSettings("Switch Account");
        item("accountSwitcher");
    }

    // Joins the texts into one string, so a name is also found inside a longer label.
    QString everythingShown() const { return texts().join('\n'); }
};

TEST_F(SessionJourney, AnotherAccountFindsNothingOfTheFirstAndTheSwitcherLeadsBack)
{
    const auto carol = server.as("carol");
    carol.sendText(carol.chatWith("alice"), "for Alice alone");
    carol.sendText(carol.createGroup("Bakers", {"bob"}), "for Bob alone");
    signIn("alice");
    item("for Alice alone");
    openSwitcher();
    click("Add account");
    awaitLocation("/login");

    signIn("bob");
    item("inbox > Bakers");
    EXPECT_THAT(everythingShown().toStdString(), Not(HasSubstr("Alice")));
    openSwitcher();
    screenshots("switcher");
    click("accountSwitcher > alice");
    item("for Alice alone");
    EXPECT_EQ(signedInName(), "alice");
    EXPECT_THAT(everythingShown().toStdString(), Not(AnyOf(HasSubstr("Bakers"), HasSubstr("Bob"))));

    // Bob's saved entry outlives his session on the server: choosing it leads to the login page,
    // and the entry stays in the list until it is removed there.
    server.revokeSessions("bob");
    openSwitcher();
    click("accountSwitcher > bob");
    item("This account's sign-in has expired*");
    awaitLocation("/login");
    click("Switch account");
    click("accountSwitcher > Bob > Remove");
    waitUntilGone("accountSwitcher > bob");
    click("accountSwitcher > alice");
    awaitLocation("/home");
    EXPECT_EQ(signedInName(), "alice");
}

TEST_F(SessionJourney, SwitchingAccountsOnOneClientShowsOnlyTheNewAccountsSettings)
{
    // Alice hides her number, has money, a membership, a laptop besides her phone and a blocked user; bob
    // has none of these.
    server.as("alice").put("/user/privacy", {{"phone_visibility", "nobody"}});
    // The amount is in hundredths: 100'00 is 10000 and shows as ¥100.00.
    server.fundWallet("alice", 100'00, "135790");
    devserver::grantMembership(server.backend(), server.user("alice"), devserver::membershipOffers[0]);
    server.issueToken("alice", "her-laptop");
    server.as("alice").post("/user/blocked", {{"user_id", server.userId("carol")}});
    // Walks the same pages for either account; each lookup names a text that the other account
    // must not have. It ends at "/home", where the next step opens the settings again.
    const auto expectAccount = [&](bool alice) {
        openSettings();
        click("settingsList > Privacy");
        item(alice ? "phoneRow > Nobody" : "phoneRow > My Contacts");
        router().push("/settings/devices");
        item(alice ? "DevicesPage > 2 devices" : "DevicesPage > 0 devices");
        router().push("/settings/blocked");
        item(alice ? "blockedUsers > Carol" : "BlockedUsersPage > 0 people");
        router().push("/membership");
        item(alice ? "MembershipPage > VIP · Valid until*" : "MembershipPage > Not a member");
        item(alice ? "MembershipPage > Balance ¥100.00" : "MembershipPage > Balance ¥0.00");
        router().go("/home");
    };

    signIn("alice");
    expectAccount(true);
    openSwitcher();
    click("Add account");
    awaitLocation("/login");
    signIn("bob");
    expectAccount(false);
    screenshots("switched-membership");

    openSwitcher();
    click("accountSwitcher > alice");
    EXPECT_EVENTUALLY(signedInName(), "alice");
    // The third walk shows that bob's values do not linger for Alice either.
    expectAccount(true);
}

/// A power cut between the making of a lock and the writing of its lines leaves it empty, held by nobody.
TEST_F(SessionJourney, EmptyLocksThatAPowerCutLeftHoldUpNeitherTheStartNorASignOut)
{
    const struct {
        QString lock;
        // The theme differs between the rounds, so the second cannot pass on what the first one
        // stored.
        ThemeMode theme;
    } rounds[] = {{"preferences.ini.lock", ThemeMode::dark}, {"secrets.bin.lock", ThemeMode::light}};
    for (const auto& [lock, theme] : rounds) {
        SCOPED_TRACE(lock.toStdString());
        signIn("alice");
        stopClient();
        const auto path = appSupportDirectory() + "/" + lock;
        // The temporary file object creates the lock, writes nothing and closes it at the end of
        // the statement, while the client is stopped.
        ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));

        startClient();
        awaitLocation("/home");
        // A preference and the protected store are both written under their locks here.
        setTheme(theme);
        openSettings();
        clickAtEndOfSettings("Logout");
        click("Sign out");
        awaitLocation("/login");
        EXPECT_THAT(server.backend().accounts().sessionsOf(server.userId("alice")), IsEmpty());
        EXPECT_FALSE(QFile::exists(path)) << "it was taken over and let go";

        // A fresh start reads from disk: the sign-out and the theme must both have been written.
        restartClient();
        awaitLocation("/login");
        EXPECT_EQ(themeModeProvider().mode(), theme);
    }
}

TEST_F(SessionJourney, AForcedLogoutCountsOnlyWhenItNamesThisDevice)
{
    signIn("alice");
    // A push needs a connected socket to arrive on.
    ASSERT_EVENTUALLY(server.socketCount("alice"), 1);
    server.push("alice", "force_logout", {{"device_ids", QJsonArray{"another-device"}}});
    // Sent after the logout for another device, so once it shows, that event has had its turn.
    server.as("bob").sendText(server.as("bob").chatWith("alice"), "still there?");
    item("still there?");
    EXPECT_EQ(router().location(), "/home");

    server.push("alice", "force_logout", {{"device_ids", QJsonArray{deviceServiceProvider().getDeviceId()}}});
    awaitLocation("/login");
    restartClient();
    awaitLocation("/login");
}

TEST_F(SessionJourney, AUserWithoutAPhoneMustLinkOneAndCanChangeItLater)
{
    server.setSetting("require_phone_bind", true);
    server.user("alice").phone.clear();
    server.as("bob").sendText(server.as("bob").chatWith("alice"), "waiting for your number");
    startClient();
    submitSignIn("alice", server.password());
    item("Link phone number");
    EXPECT_FALSE(shows("back"));
    fill("phone", "1390000000");
    click("sendCode");
    item("Enter an 11-digit mainland China phone number");
    fill("phone", "13900000001");
    enterSmsCode("code");
    screenshots("bind-phone");
    click("Confirm");
    item("Phone number linked successfully");
    awaitLocation("/home");
    // The inbox loads once the number is bound, not while the service still refused it.
    item("inbox > waiting for your number");

    // The page's result is kept pending and awaited after the last "Confirm". Given a current
    // number, the page asks for two codes, and the new number's code alone is refused.
    const auto changed = router().show({"Jorvex.Settings/BindPhonePage", {{"currentPhone", "13900000001"}}});
    item("Verify your old number (ending in 0001)*");
    fill("phone", "13900000002");
    enterSmsCode("code");
    click("Confirm");
    item("Please enter your phone number and verification code");
    enterSmsCode("oldCode");
    screenshots("change-phone");
    click("Confirm");
    EXPECT_EQ(await(changed), true);
    EXPECT_EQ(authServiceProvider().user()->phone, "13900000002");
}

TEST_F(SessionJourney, AHomePageThatTheServiceRefusedUntilAPhoneWasLinkedLoadsOnceItIs)
{
    signIn("alice");
    authServiceProvider().signOutDevice();
    awaitLocation("/login");
    // The client still knows the service's settings from before it began to demand a number.
    server.setSetting("require_phone_bind", true);
    server.user("alice").phone.clear();
    server.as("bob").sendText(server.as("bob").chatWith("alice"), "waiting for your number");
    submitSignIn("alice", server.password());
    item("Link phone number");
    fill("phone", "13900000001");
    enterSmsCode("code");
    click("Confirm");
    awaitLocation("/home");
    item("inbox > waiting for your number");
    // The refusal from before the linking must not stay behind on the home page.
    EXPECT_FALSE(shows("Please bind your phone number first"));
}

} // namespace
} // namespace jorvex
