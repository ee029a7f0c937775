/*
 * Checks the settings and what stands around them: language, theme, the layout in a small window,
 * the menu that server settings switch on and off, and the questions that server events raise.
 * Many lookups join a parent's name and a text, so they also say in which pane the text stands.
 * Changes on the server reach the running client as a push over its socket or after its cached
 * settings are dropped. The version line is tested on its own with a table of inputs.
 */
#include "core/services/meeting/MeetingSessionService.h"
#include "core/utils/BuildInfo.h"
#include "features/settings/hub/AboutPageState.h"
#include "journeys/account/AccountJourney.h"

#include <QClipboard>

namespace jorvex {
namespace {

using SettingsJourney = AccountJourney;

TEST_F(SettingsJourney, LanguageAndThemeAreChosenInTheSettings)
{
    // Together with the client's own sign-in this makes the two devices shown below.
    server.issueToken("alice", "her-phone");
    signIn("alice");
    openSettings();
    item("2 devices");
    screenshots("settings");

    click("About");
    item("About us");
    // The dereference needs a build that has a version; without one there is no line.
    item("AboutPage > " + *aboutPageVersion(buildInfo::version(), buildInfo::buildNumber()));
    item("AboutPage > Check for updates");
    screenshots("about");
    click("User Agreement");
    item("AgreementPage");
    press(Qt::Key_Escape);
    click("AboutPage > back");

    click("Appearance");
    screenshots("theme-choice");
    click("Dark");
    EXPECT_EVENTUALLY(themeModeProvider().mode(), ThemeMode::dark);
    item("settingsList > Dark");
    click("Language");
    click("繁體中文");
    item("2 台裝置");
    item("meMenu > 功能設定");

    click("settingsList > back");
    item("查看二維碼");
    EXPECT_FALSE(desktopSelectionProvider().panel().isOpen());
}

TEST_F(SettingsJourney, TheSettingsFitTheSmallestWindow)
{
    signIn("alice");
    resize(800, 600);
    // Waits until the layout has followed the new size, because the pane's rectangle is copied
    // once and the rows are measured against that copy.
    ASSERT_EVENTUALLY(rectOf("contentPane").right(), 800);
    const auto pane = rectOf("contentPane");
    const auto fits = [&](const QString& target) {
        const auto rect = rectOf(target);
        // The sides alone are compared; how far down a row stands does not matter here.
        EXPECT_GE(rect.left(), pane.left()) << target.toStdString();
        EXPECT_LE(rect.right(), pane.right()) << target.toStdString();
    };
    click("rail > " + localized("nav_self"));
    for (const auto* target : {"Edit profile", "View QR code", "@alice"})
        fits(QString("contentPane > ") + target);
    openSettings();
    for (const auto* target : {"Account and security", "Devices", "1 device", "Appearance"})
        fits(QString("settingsList > ") + target);
    screenshots("settings-small-window");

    // The code's own page keeps its buttons in sight, where a short window leaves them no room to spare.
    router().push("/my-qr-code");
    for (const auto* target : {"qrSave", "qrCopy"})
        EXPECT_LE(rectOf(target).bottom(), 600) << target;
}

TEST(AboutPageVersion, IsTheVersionWithItsBuildOrNoneWithoutAVersion)
{
    // Blanks are trimmed before the choice: a blank build leaves out the brackets, and a blank
    // version gives no line even when there is a build.
    const struct {
        const char *version, *build;
        std::optional<QString> line;
    } cases[] = {
        {"2.3.0", "45", "v2.3.0 (45)"}, {"2.3.0", "", "v2.3.0"},  {" 2.3.0 ", " ", "v2.3.0"},
        {"", "45", std::nullopt},       {"  ", "", std::nullopt},
    };
    for (const auto& [version, build, line] : cases)
        EXPECT_EQ(aboutPageVersion(version, build), line) << version << '/' << build;
}

TEST_F(SettingsJourney, TheMeMenuFollowsTheServersSwitchesAndDrivesThePane)
{
    signIn("alice");
    click("rail > " + localized("nav_self"));
    item("@alice");
    screenshots("me");
    const auto id = server.user("alice").shortId;
    click("Jorvex ID " + id);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), id);

    click("My wallet");
    waitUntilGone("@alice");
    EXPECT_EQ(desktopSelectionProvider().panel().targetId, "wallet");
    for (const auto* key : {"show_wallet", "show_membership", "show_moment_mine"})
        server.setSetting(key, false);
    // The service's cache goes first; a provider that loads again before that could be given the
    // old switches.
    systemSettingsServiceProvider().clearCache();
    systemSettingsProvider().invalidate();
    // With the wallet switched off, its page gives way to the profile in the pane.
    item("@alice");
    EXPECT_THAT(texts("meMenu"), AllOf(Contains("Favorites"),
                                       Not(Contains(AnyOf("My wallet", "My membership", "My moments")))));

    router().push("/settings/profile");
    click("Username @alice");
    item("Username copied");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "@alice");
    screenshots("profile");

    router().show({"Jorvex.Settings/SettingsPage"});
    waitUntilGone("Username @alice");
    item("meMenu > mine-name");
    click("meMenu > Settings");
    awaitLocation("/settings/list");
}

TEST_F(SettingsJourney, ServerEventsAskOnceAndLeaveTheOpenConversationToItself)
{
    const auto group = server.as("bob").createGroup("Hike", {"alice"});
    signIn("alice");
    ASSERT_EVENTUALLY(server.socketCount("alice"), 1);
    openChat("Hike");
    // The name carries markup that must appear letter by letter, and the meeting id a slash that
    // must reach the server unchanged.
    const QJsonObject request{
        {"meeting_id", "m/1"}, {"request_user_id", "u7"}, {"request_name", "<b>Eve</b>"}};
    server.push("alice", "meeting_invite",
                {{"meeting_id", "m/1"}, {"chat_id", group}, {"inviter_name", "Bob"}});
    item("Group Meeting Invite");
    click("Later");
    server.push("alice", "system_announcement", {{"title", 5}});
    server.push("alice", "meeting_join_request", request);
    // The repeat must not raise a second question: a single review reaches the server and the
    // navigator ends at a depth of 1.
    server.push("alice", "meeting_join_request", request);
    server.push("alice", "system_announcement",
                {{"content", "Maintenance tonight"}, {"link", "https://example.com/x"}});
    item("Jorvex Announcement");
    screenshots("announcement");
    click("Got it");

    item("<b>Eve</b> wants to join the meeting. Approve?");
    screenshots("join-request");
    // Return must not approve; the request is still there to be declined, and the review sent says
    // so.
    press(Qt::Key_Return);
    click("Decline");
    ASSERT_EVENTUALLY(server.requestCount("POST /meeting/join-request/review"), 1);
    EXPECT_EQ(server.requests("POST /meeting/join-request/review").first().json(),
              (QJsonObject{{"meeting_id", "m/1"}, {"target_user_id", "u7"}, {"approve", false}}));
    EXPECT_EQ(router().navigator()->depth(), 1);

    auto& session = meetingSessionProvider();
    session.syncFromDetail({.meetingId = "m/1", .status = "active"}, {});
    // The end of another meeting must leave this session alone, or the title pushed next would
    // find none to change.
    server.push("alice", "meeting_ended", {{"meeting_id", "m2"}});
    server.push("alice", "meeting_title_updated", {{"meeting_id", "m/1"}, {"title", " Route "}});
    EXPECT_EVENTUALLY(session.state().title, "Route");
    server.push("alice", "meeting_ended", {{"meeting_id", "m/1"}});
    // An invitation to the meeting that has ended is not asked; one to the next meeting is.
    server.push("alice", "meeting_invite", {{"meeting_id", "m/1"}, {"inviter_name", "Bob"}});
    server.push("alice", "meeting_invite",
                {{"meeting_id", "m/2"}, {"chat_id", "c/2"}, {"inviter_name", "Bob"}, {"title", "Ridge"}});
    item("Bob invited you to join Video Group Meeting: Ridge");
    EXPECT_FALSE(shows("Bob invited you to join Video Group Meeting"));
    click("Join");
    // The slash in the id is encoded as %2F, so the id stays one segment of the path.
    awaitLocation("/meeting/m%2F2");
    // The end of m/1 emptied the session, and arriving at the page of m/2 has not filled it.
    EXPECT_EQ(session.state().meetingId, "");
}

} // namespace
} // namespace jorvex
