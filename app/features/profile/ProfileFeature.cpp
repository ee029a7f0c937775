/*
 * Registers the two ways into a user's profile: the "/user/:userId" route and the desktop side
 * panel. Both build the page through profilePage(), so they share its arguments and the same
 * identity for the same user.
 */
#include "core/router/Features.h"

namespace jorvex {
namespace {

Page profilePage(const QString& userId, const QString& name, const QString& avatar, const QString& chatId,
                 const QString& sourceGroupId)
{
    return {.view = "Jorvex.Profile/UserProfilePage",
            .arguments = {{"userId", userId},
                          {"name", name},
                          {"avatar", avatar},
                          {"chatId", chatId},
                          {"sourceGroupId", sourceGroupId}},
            .identity = "user_profile_" + userId};
}

} // namespace

void registerProfileFeature(Features& features)
{
    // "/user/42?name=Alice&chat_id=7&source_group_id=9"
    features.router.add("/user/:userId", [](const Address& address) {
        const auto& query = address.query;
        return profilePage(address.parameters.value("userId"), query.value("name"), query.value("avatar"),
                           query.value("chat_id"), query.value("source_group_id"));
    });
    features.router.addPanel(DesktopPanelType::user, [](const DesktopProfileInfo& panel) {
        auto page =
            profilePage(panel.targetId, panel.targetName, panel.targetAvatar, panel.privateChatId, {});
        // The panel differs from the route by this argument, an empty source group and no
        // transition.
        page.arguments["embedded"] = true;
        page.transition = Page::Transition::none;
        return page;
    });
}

} // namespace jorvex
