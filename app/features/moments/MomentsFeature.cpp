#include "features/moments/MomentsFeature.h"

#include "domain/moments/MomentNotifier.h"

namespace jorvex {

void registerMomentsFeature(Features& features)
{
    auto& router = features.router;
    router.addDestination(DesktopDestination::moments, {"Jorvex.Moments/MomentsPage"});
    router.add("/discover/square", Page{"Jorvex.Moments/MomentsPage", {{"standalone", true}}});
    router.add("/moments/publish", Page{"Jorvex.Moments/MomentPublishPage"});
    router.addPanel(DesktopPanelType::momentPublish, [](const DesktopProfileInfo&) {
        return Page{"Jorvex.Moments/MomentPublishPage", {{"embedded", true}}};
    });
    // Likes and comments on one's posts count from the start of the session, not from the feed's opening.
    features.onAccountOpened("moments", [] { momentProvider(); });
}

} // namespace jorvex
