/*
 * Connects the group and channel addresses and the home shell's panels to their pages. A handler
 * reads the id from the path and the optional texts from the query and returns a Page with its
 * view and arguments. Profile pages and panels go through the same builders, so a panel differs
 * from the routed page just by what embedded() sets.
 */
#include "core/router/Features.h"
#include "core/state/Container.h"

namespace jorvex {
namespace {

// The identity is the prefix and the id, such as "group_profile_7". Name and avatar are left out
// of it, so the same group opened under another name keeps its identity. `idName` has to be the
// argument name that the view's state reads.
Page roomPage(const QString& view, const QString& idName, const QString& id, const QString& name,
              const QString& avatar, const QString& identity)
{
    return {.view = view,
            .arguments = {{idName, id}, {"name", name}, {"avatar", avatar}},
            .identity = identity + id};
}

Page groupPage(const QString& id, const QString& name, const QString& avatar)
{
    return roomPage("Jorvex.Profile/GroupProfilePage", "groupId", id, name, avatar, "group_profile_");
}

Page channelPage(const QString& id, const QString& name, const QString& avatar)
{
    return roomPage("Jorvex.Profile/ChannelProfilePage", "channelId", id, name, avatar, "channel_profile_");
}

// Works on its own copy of the page and keeps the view and identity. The flag makes the page's
// back() clear the panel instead of closing a page.
Page embedded(Page page)
{
    page.arguments["embedded"] = true;
    page.transition = Page::Transition::none;
    return page;
}

} // namespace

void registerGroupProfileFeature(Features& features)
{
    auto& router = features.router;
    // "/group/7/profile?name=Team&avatar=..."
    router.add("/group/:groupId/profile", [](const Address& address) {
        // A query without these values gives empty strings; the group page then uses its own
        // fallbacks.
        return groupPage(address.parameters.value("groupId"), address.query.value("name"),
                         address.query.value("avatar"));
    });
    router.add("/channel/:channelId/profile", [](const Address& address) {
        return channelPage(address.parameters.value("channelId"), address.query.value("name"),
                           address.query.value("avatar"));
    });
    // The official announcement channel's feed, fresh for each account.
    router.add("/channel/:channelId", [](const Address& address) {
        const auto id = address.parameters.value("channelId");
        return Page{.view = "Jorvex.Profile/OfficialAnnouncementPage",
                    .arguments = {{"channelId", id}, {"name", address.query.value("name")}},
                    .identity = "channel_" + id + "_" + appContainer().accountId()};
    });
    // "/group/edit/7?target=name": one field; without a target, the whole editor.
    router.add("/group/edit/:chatId", [](const Address& address) {
        // The target is passed on even when it is absent, as an empty string.
        return Page{.view = "Jorvex.Profile/GroupEditPage",
                    .arguments = {{"chatId", address.parameters.value("chatId")},
                                  {"target", address.query.value("target")}}};
    });
    // The panel's selection carries id, name and avatar itself, so no address is parsed here.
    router.addPanel(DesktopPanelType::group, [](const DesktopProfileInfo& panel) {
        return embedded(groupPage(panel.targetId, panel.targetName, panel.targetAvatar));
    });
    router.addPanel(DesktopPanelType::channel, [](const DesktopProfileInfo& panel) {
        return embedded(channelPage(panel.targetId, panel.targetName, panel.targetAvatar));
    });
}

} // namespace jorvex
