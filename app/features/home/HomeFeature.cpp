#include "features/home/HomeFeature.h"

namespace jorvex {

void registerHomeFeature(Features& features)
{
    // Every address of the shell shows the same page, which picks its panes by the selection.
    const Page home{.view = "Jorvex.Home/HomePage", .transition = Page::Transition::none, .identity = "home"};
    for (const auto* path : {"/home", "/contacts", "/contacts/groups", "/contacts/new-friends",
                             "/contacts/new", "/portal", "/discover", "/discover/square", "/settings",
                             "/settings/chat-settings", "/settings/personalization", "/circle"})
        features.router.add(path, home);
}

} // namespace jorvex
