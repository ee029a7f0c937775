/*
 * Exercises the desktop shell as a whole: keyboard shortcuts, the split between panel and
 * conversation, the rail, and the update check of the About panel. The journeys act through keys,
 * clicks and window sizes or change the server's state, then compare the selection and what is on
 * screen. Steps within a journey build on each other, as each shortcut starts from the chat or
 * panel the one before it left open. The manifest parser is tested apart, on plain bytes.
 */
#include "InboxJourney.h"
#include "core/services/desktop/TrayService.h"
#include "core/utils/AppVersion.h"
#include "features/settings/about/ReleaseManifest.h"
#include "support/window/Browser.h"

namespace jorvex {
namespace {

using DemoJourney = Journey;
using ShellJourney = InboxJourney;

TEST_F(DemoJourney, TheDemoInboxHasPicturesAndOpensAConversation)
{
    server.addDemoData();
    signIn("alice");
    EXPECT_EVENTUALLY(item("inbox > Bob > avatarPicture").property("hasImage").toBool(), true);
    screenshots("home");
    openChat("Weekend Hike");
    screenshots("home-chat");
}

TEST_F(ShellJourney, ShortcutsWalkTheInboxAndRestUnderADialog)
{
    openInbox();
    const auto control = [&](Qt::Key key) { press(key, Qt::ControlModifier); };

    // With no chat open yet, Up lands on the file assistant. It stands above Carol, and Carol
    // above Bob, which gives the two steps down their results.
    control(Qt::Key_Up);
    EXPECT_EQ(selection().panel().panelType, DesktopPanelType::fileAssistant);
    control(Qt::Key_Down);
    EXPECT_EQ(openChatId(), carolChat);
    control(Qt::Key_Down);
    EXPECT_EQ(openChatId(), bobChat);

    item("composerInput");
    type("no click needed");
    EXPECT_EQ(textOf("composerInput"), "no click needed");

    control(Qt::Key_K);
    EXPECT_EQ(selection().panel().panelType, DesktopPanelType::search);
    // Ctrl+W closes one layer at a time: here the search panel goes and Bob's chat stays, and with
    // no panel left it closes the chat.
    control(Qt::Key_W);
    EXPECT_FALSE(selection().panel().isOpen());
    EXPECT_EQ(openChatId(), bobChat);

    chooseForRow("Bob", "Delete");
    item("Delete chat?");
    // While the dialog is up the same key must do nothing. After Cancel it works again, which
    // shows that the dialog held it back.
    control(Qt::Key_W);
    EXPECT_EQ(openChatId(), bobChat);
    click("Cancel");
    control(Qt::Key_W);
    item("Select a conversation");

    control(Qt::Key_N);
    EXPECT_EQ(selection().destination(), DesktopDestination::contacts);
    EXPECT_EQ(selection().panel().panelType, DesktopPanelType::searchUsers);
    control(Qt::Key_Comma);
    EXPECT_EQ(selection().destination(), DesktopDestination::me);
    EXPECT_FALSE(selection().panel().isOpen());
}

TEST_F(ShellJourney, APanelStandsBesideTheConversationOrCoversItAndTheDraftSurvives)
{
    openInbox();
    openChat("Bob");
    fill("composerInput", "half a thought");
    selection().setPanel({DesktopPanelType::settingsAbout});
    // This is 253, so the two windows below are 1013 and 1014 wide. With 760 left over, the panel
    // takes it all and hides the conversation; with 761, the conversation gets 400 and 361 remain
    // for the rest.
    const int railAndList = 48 + 204 + 1;

    resize(railAndList + 760, 720);
    EXPECT_EVENTUALLY(rectOf("panelPane").width(), 760);
    EXPECT_FALSE(shows("conversationPane"));

    resize(railAndList + 761, 720);
    EXPECT_EVENTUALLY(rectOf("conversationPane").width(), 400);
    screenshots("side-panel");
    click("panelPane > back");
    waitUntilGone("panelPane");
    EXPECT_EQ(textOf("composerInput"), "half a thought");
}

TEST_F(ShellJourney, TheRailFollowsRequestsSettingsAndTheConnection)
{
    openInbox();
    server.addUser("dave");
    accepted(server.as("dave").post("/contact/add", {{"user_id", server.userId("alice")}}));
    item("rail > Contacts, 1");

    openChat("Bob");
    click("rail > Moments");
    item("Select a post to view details");
    EXPECT_EQ(openChatId(), "");

    // The tab is switched off while Moments is the open destination, so its detail view has to
    // give way along with the rail entry.
    server.setSetting("show_moment_tab", false);
    await(systemSettingsServiceProvider().getSettings(true));
    item("Choose a link on the left");
    EXPECT_FALSE(shows("rail > Moments"));

    item("Connected · *");
    server.goOffline();
    item("Connection lost");
}

TEST_F(ShellJourney, TheAboutPanelChecksForUpdates)
{
    Browser browser;
    openInbox();
    emit trayServiceProvider().showAbout();
    click("Check for updates");
    item("You’re up to date");
    screenshots("about");

    // A redirect instead of a manifest must count as a failed check, not as being up to date.
    server.faults().failWith("GET /release-manifest.json", 302);
    click("Check for updates");
    item("Could not check for updates. Please try again.");

    server.setSetting("app_version_windows", "99.0.0+45");
    click("Check for updates");
    item("99.0.0+45");
    click("Download");
    EXPECT_EVENTUALLY(browser.opened, ElementsAre(appUpdateAddress()));
}

TEST(ReleaseManifest, CountsOnlyWhenItDescribesThisProgram)
{
    const QByteArray good =
        R"({"application_id":"com.jvx.jorvex","windows":{"exe":"jorvex.exe","version":"2.3.0","build_number":45}})";
    EXPECT_EQ(announcedVersion(good), "2.3.0+45");
    // Each pair spoils one piece of the good manifest, and one flaw alone must be enough to refuse
    // it: a build number as a string, a version as a number, or missing closing braces.
    const std::pair<QByteArray, QByteArray> flaws[] = {
        {"45", "\"45\""},   {"com.jvx", "org.other"}, {"jorvex.exe", "other.exe"},
        {"\"2.3.0\"", "2"}, {"windows", "linux"},     {"}}", ""}};
    // replace() changes the array it is called on, so each flaw is put into a fresh copy.
    for (const auto& [sound, flawed] : flaws)
        EXPECT_EQ(announcedVersion(QByteArray(good).replace(sound, flawed)), std::nullopt)
            << flawed.toStdString();
}

} // namespace
} // namespace jorvex
