/*
 * Registers the portal page as a destination of the desktop shell.
 */
#include "core/router/Features.h"

namespace jorvex {

void registerPortalFeature(Features& features)
{
    features.router.addDestination(DesktopDestination::portal, {"Jorvex.Portal/CustomPortalPage"});
}

} // namespace jorvex
