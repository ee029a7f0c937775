/*
 * Translates between the names of the account's entries and the home shell's panel selection. It
 * keeps no copy of the choice, so current() and select() must stay each other's inverse.
 */
#include "features/settings/account/AccountSelection.h"

namespace jorvex {

QString AccountSelection::current() const
{
    switch (const auto& panel = selection_.panel(); panel.panelType) {
    case DesktopPanelType::none:
        return "overview";
    case DesktopPanelType::settingsProfile:
        return "edit";
    case DesktopPanelType::settingsAccount:
        return panel.targetId;
    // Panels of other features, such as the about panel, match no entry here.
    default:
        return {};
    }
}

void AccountSelection::select(const QString& name)
{
    // Names other than these two go unchecked into targetId, where current() reads them back.
    if (name == "overview")
        selection_.setPanel({});
    else if (name == "edit")
        selection_.setPanel({DesktopPanelType::settingsProfile, "settingsProfile"});
    else
        selection_.setPanel({DesktopPanelType::settingsAccount, name});
}

} // namespace jorvex
