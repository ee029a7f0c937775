/*
 * Registers search both as a route and as a desktop panel, and favourites as a route.
 */
#include "core/router/Features.h"

namespace jorvex {

void registerToolsFeature(Features& features)
{
    auto& router = features.router;
    const Page search{"Jorvex.ChatTools/SearchPage"};
    router.add("/search", search);
    router.addPanel(DesktopPanelType::search, [search](const DesktopProfileInfo&) {
        // Works on a copy, so the route's page stays without the flag.
        auto page = search;
        page.arguments.insert("embedded", true);
        return page;
    });
    router.add("/favorites", Page{"Jorvex.ChatTools/FavoriteMessagesPage"});
}

} // namespace jorvex
