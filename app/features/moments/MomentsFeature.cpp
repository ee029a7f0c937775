#include "features/moments/MomentsFeature.h"

#include "domain/moments/MomentNotifier.h"

namespace jorvex {

void registerMomentsFeature(Features& features)
{
    auto& router = features.router;
    router.addDestination(DesktopDestination::moments, {"Jorvex.Moments/MomentsPage"});
    router.add("/discover/square", Page{"Jorvex.Moments/MomentsPage", {{"standalone", true}}});
    // "/moments/publish?kind=video": the composer as a page of its own, for text and pictures or for a video.
    router.add("/moments/publish", [](const Address& address) {
        return Page{"Jorvex.Moments/MomentPublishPage", {{"kind", address.query.value("kind")}}};
    });
    router.addPanel(DesktopPanelType::momentPublish, [](const DesktopProfileInfo&) {
        return Page{"Jorvex.Moments/MomentPublishPage", {{"embedded", true}}};
    });
    router.add("/moment/:momentId", [](const Address& address) {
        return Page{"Jorvex.Moments/MomentDetailPage", {{"momentId", address.parameters.value("momentId")}}};
    });
    router.addPanel(DesktopPanelType::momentDetail, [](const DesktopProfileInfo& panel) {
        return Page{"Jorvex.Moments/MomentDetailPage",
                    {{"momentId", panel.targetId}, {"moment", panel.moment}, {"embedded", true}}};
    });
    router.add("/moments/notifications", [](const Address& address) {
        return Page{"Jorvex.Moments/MomentNotificationsPage",
                    {{"initialTab", address.query.value("tab", "2").toInt()}}};
    });
    router.addPanel(DesktopPanelType::momentNotifications, [](const DesktopProfileInfo&) {
        return Page{"Jorvex.Moments/MomentNotificationsPage", {{"initialTab", 2}, {"embedded", true}}};
    });
    // "/moments/user/42?name=Bob": the friend's posts, which the friend-moments row opens.
    router.add("/moments/user/:userId", [](const Address& address) {
        return Page{"Jorvex.Moments/FriendMomentsPage",
                    {{"userId", address.parameters.value("userId")}, {"name", address.query.value("name")}}};
    });
    // Likes and comments on one's posts count from the start of the session, not from the feed's opening.
    features.onAccountOpened("moments", [] { momentProvider(); });
}

} // namespace jorvex
