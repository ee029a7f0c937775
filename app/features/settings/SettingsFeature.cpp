/*
 * Makes the settings pages reachable in three ways: as a desktop destination, as desktop panels
 * and by address. SettingsPage is registered twice and told apart by its arguments, "desktop" for
 * the destination and "settingsMode" for the address.
 */
#include "core/router/Features.h"

namespace jorvex {

void registerSettingsFeature(Features& features)
{
    auto& router = features.router;
    router.addDestination(DesktopDestination::me, {.view = "Jorvex.Settings/SettingsPage",
                                                   .arguments = {{"desktop", true}},
                                                   .transition = Page::Transition::none});
    // The panel's targetId becomes the argument "section", by which AccountPanelState picks its
    // page. AccountSelection sets it: select("qr") leads to the section "qr".
    router.addPanel(DesktopPanelType::settingsAccount, [](const DesktopProfileInfo& panel) {
        return Page{.view = "Jorvex.Settings/DesktopAccountPanel",
                    .arguments = {{"section", panel.targetId}},
                    .transition = Page::Transition::none};
    });
    router.addPanel(DesktopPanelType::settingsAbout, [](const DesktopProfileInfo&) {
        return Page{.view = "Jorvex.About/DesktopDynamicAboutPanel", .identity = "settings_about"};
    });
    router.add("/settings/list", Page{"Jorvex.Settings/SettingsPage", {{"settingsMode", true}}});
    router.add("/settings/profile", Page{"Jorvex.Settings/ProfilePage"});
    router.add("/settings/about", Page{"Jorvex.Settings/AboutPage"});
    router.add("/settings/blocked", Page{"Jorvex.Settings/BlockedUsersPage"});
    // EditProfilePageState looks this address up and adds the argument "currentPhone", so a
    // renamed address must change there too.
    router.add("/bind-phone", Page{"Jorvex.Settings/BindPhonePage"});
}

} // namespace jorvex
