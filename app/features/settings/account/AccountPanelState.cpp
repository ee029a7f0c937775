/*
 * Chooses the page in the account pane, once at the start and again whenever the settings change.
 * A section that the settings hide thus gives way to the overview while the pane is open.
 */
#include "features/settings/account/AccountPanelState.h"

namespace jorvex {

void AccountPanelState::start()
{
    connect(&settings_, &SystemSettingsNotifier::changed, this, &AccountPanelState::choose);
    choose();
}

void AccountPanelState::choose()
{
    auto page = pageOf(argument("section"));
    // Both are set before the comparison below, because content_ holds them too; set later, they
    // would make equal pages look different.
    page.arguments["embedded"] = true;
    page.transition = Page::Transition::none;
    // Stores the new page and compares it with the old one, so that a settings change without
    // effect on the page emits nothing.
    if (std::exchange(content_, page) != page)
        emit contentChanged();
}

Page AccountPanelState::pageOf(const QString& section) const
{
    static const QHash<QString, QString> addresses{
        {"wallet", "/wallet"},          {"membership", "/membership"},
        {"qr", "/my-qr-code"},          {"share", "/my-qr-code?share=app"},
        {"settings", "/settings/list"},
    };
    const auto& settings = settings_.value();
    if (section.isEmpty() || (section == "wallet" && !settings.showWallet) ||
        (section == "membership" && !settings.showMembership))
        return {"Jorvex.Settings/DesktopAccountOverview"};
    // Going through the router keeps the arguments of the address: "share" becomes
    // "/my-qr-code?share=app", whose page gets "shareApp" as true. An unknown section gives an
    // empty page.
    return addresses.contains(section) ? router().pageFor(addresses[section]) : Page();
}

} // namespace jorvex
