/*
 * Turns the state of the server's settings into one status and a title for the tab, both read
 * again whenever the settings or their refreshing change.
 */
#include "features/portal/CustomPortalPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "shared/views/text/Links.h"

namespace jorvex {

void CustomPortalPageState::start()
{
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    connect(&settings_, &SystemSettingsNotifier::refreshingChanged, this, &PageState::changed);
}

CustomPortalPageState::Status CustomPortalPageState::status() const
{
    // A retry shows that it is under way, rather than the failure that it may yet mend.
    if (!settings_.isLoaded() || (settings_.hasFailed() && settings_.isRefreshing()))
        return Loading;
    if (settings_.hasFailed())
        return Failed;
    // A refresh after a success also ends here, so the portal stays usable meanwhile.
    return settings_.value().hasCustomPortal() ? Available : Unavailable;
}

QString CustomPortalPageState::title() const
{
    return settings_.isLoaded() && !settings_.hasFailed() ? settings_.value().portalTitle()
                                                          : localized("tab_portal");
}

void CustomPortalPageState::open()
{
    // Checked here too, so a call before the settings are loaded opens nothing.
    if (status() == Available)
        Links::openLink(settings_.value().portalUrl());
}

} // namespace jorvex
