/*
 * Checks the settings pages of the desktop window by both ways in: as a panel set through
 * selection(), and as an address given to router(). The window tests open the inbox, then set a
 * panel, click or push an address, and read back frame titles, the open chat and the navigator's
 * depth. Panel and open chat are separate parts of the selection, so closing or replacing the
 * panel must leave chat and draft alone. The version line is tested by a direct call, without a
 * window.
 */
#include "InboxJourney.h"
#include "core/services/desktop/TrayService.h"
#include "features/settings/about/AboutState.h"

namespace jorvex {
namespace {

using SettingsPanelJourney = InboxJourney;

TEST_F(SettingsPanelJourney, EverySettingsKindIsFramedAndAMissingPageSaysSo)
{
    openInbox();
    // The order counts at the end: channelEdit is last, so its panel is still open when the
    // language changes after the loop.
    const struct {
        DesktopPanelType type;
        QString title;
        QString address;
    } kinds[] = {
        {DesktopPanelType::settingsProfile, "Profile", "/settings/edit-profile"},
        {DesktopPanelType::settingsNotification, "Notifications", "/settings/notifications"},
        {DesktopPanelType::settingsPrivacy, "Privacy", "/settings/privacy"},
        {DesktopPanelType::settingsDataStorage, "Data & Storage", "/settings/data-storage"},
        {DesktopPanelType::settingsChatSettings, "Chat Settings", "/settings/chat-settings"},
        {DesktopPanelType::settingsDevices, "Devices", "/settings/devices"},
        {DesktopPanelType::settingsStickers, "Stickers & Emoji", "/settings/stickers"},
        {DesktopPanelType::settingsFaq, "FAQ", "/settings/help"},
        {DesktopPanelType::groupEdit, "Edit Group", "/group/edit/42"},
        {DesktopPanelType::channelEdit, "Edit Channel", "/group/edit/42"},
    };
    // The view given for an unregistered address is the yardstick: a kind whose address yields the
    // same view must show the not-found text inside its frame.
    const auto missing = router().pageFor("/no/such/page").view;
    for (const auto& [type, title, address] : kinds) {
        selection().setPanel({type, "42"});
        item("desktopSettingsPanel > " + title);
        // A page that nobody registered is the not-found view, inside the frame, with no way home.
        if (router().pageFor(address).view == missing)
            item("desktopSettingsPanel > Page not found");
        EXPECT_FALSE(shows("desktopSettingsPanel > Back to home")) << title.toStdString();
    }
    screenshots("settings-frame");

    setLanguage(AppLanguage::zhCN);
    // No setPanel() comes between the language change and this line, so the panel already open has
    // to change its title from "Edit Channel" by itself.
    item("desktopSettingsPanel > 编辑频道");
    selection().setPanel({DesktopPanelType::settingsChatSettings, "settingsChatSettings"});
    item("desktopSettingsPanel > 聊天设置");
}

TEST_F(SettingsPanelJourney, TheFramesBackArrowClosesOnlyThePanel)
{
    openInbox();
    openChat("Bob");
    fill("composerInput", "still here");
    selection().setPanel({DesktopPanelType::settingsDevices, "settingsDevices"});
    item("desktopSettingsPanel > Devices");

    click("desktopSettingsPanel > back");
    waitUntilGone("desktopSettingsPanel");
    EXPECT_FALSE(selection().panel().isOpen());
    EXPECT_EQ(openChatId(), bobChat);
    EXPECT_EQ(textOf("composerInput"), "still here");
}

TEST_F(SettingsPanelJourney, TheConversationInfosChatSettingsOpensTheirPanel)
{
    openInbox();
    openChat("Bob");
    click("chatMore");
    click("ConversationInfoPage > Chat Settings");
    waitUntilGone("ConversationInfoPage");
    EXPECT_EQ(selection().panel().panelType, DesktopPanelType::settingsChatSettings);
    EXPECT_EQ(openChatId(), bobChat);
    item("desktopSettingsPanel > Chat Settings");
    screenshots("chat-settings-beside");
}

TEST_F(SettingsPanelJourney, AddressesBelowTheShellAreNoSecondShell)
{
    openInbox();
    for (const auto* address : {"/settings/chat-settings", "/settings/personalization", "/contacts/groups",
                                "/contacts/new-friends", "/contacts/new", "/discover/square"}) {
        EXPECT_NE(router().pageFor(address).view, "Jorvex.Home/HomePage") << address;
        router().push(address);
        // Whether or not its page is built yet, it opens above the shell as a page of its own.
        ASSERT_EVENTUALLY(router().navigator()->depth(), 2);
        EXPECT_EQ(router().navigator()->topLocation(), address);
        // Each turn must start from the root alone. Without this the second address would stand at
        // depth 3 and fail the check for 2.
        router().navigator()->popToRoot();
        ASSERT_EVENTUALLY(router().navigator()->depth(), 1);
    }
    for (const auto* address : {"/home", "/contacts", "/portal", "/discover", "/settings", "/circle"})
        EXPECT_EQ(router().pageFor(address).view, "Jorvex.Home/HomePage") << address;
}

TEST_F(SettingsPanelJourney, TheAboutPanelSaysWhenTheSettingsCouldNotBeHad)
{
    // The fault is in place before the inbox opens, so that no earlier answer can supply a
    // version, and it lasts for always, so that a repeated request fails too.
    server.faults().failWith("GET /app/settings", 500, devserver::Faults::always);
    openInbox();
    emit trayServiceProvider().showAbout();
    item("v--");
    EXPECT_FALSE(shows("Check for updates"));
    item("DesktopDynamicAboutPanel > Jorvex");
    screenshots("about-failed");

    server.faults().clear();
    // Clearing the fault only lets later requests succeed. Invalidating the provider drops the
    // failed result, so that the open panel gets fresh settings and "v--" gives way.
    systemSettingsProvider().invalidate();
    item("Check for updates");
    EXPECT_FALSE(shows("v--"));
}

TEST(AboutVersionLine, PutsTheBuildNumberInParenthesesOnlyWhenThereIsOne)
{
    EXPECT_EQ(aboutVersionLine("2.3.0", "45"), "v2.3.0 (45)");
    EXPECT_EQ(aboutVersionLine("2.3.0", ""), "v2.3.0");
}

} // namespace
} // namespace jorvex
