#include "core/router/Features.h"

#include "features/discover/DiscoverEntries.h"

namespace jorvex {

void registerDiscoverFeature(Features& features)
{
    features.router.addDestination(DesktopDestination::discover, {"Jorvex.Discover/DiscoverPage"});
    // The links follow the server's announcements even while the tab is not shown.
    features.onAccountOpened("discover links", [] { discoverEntriesProvider().ensureLoaded(); });
}

} // namespace jorvex
