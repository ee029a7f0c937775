#include "core/router/Features.h"

#include "features/home/panels/SettingsPanels.h"

namespace jorvex {

void registerHomeFeature(Features& features)
{
    // The addresses of the rail's destinations show the same page, which picks its panes by the selection.
    // The pages below them are pages of their own: a second shell on top of the first would hide nothing
    // and go nowhere.
    const Page home{.view = "Jorvex.Home/HomePage", .transition = Page::Transition::none, .identity = "home"};
    for (const auto* path : {"/home", "/contacts", "/portal", "/discover", "/settings", "/circle"})
        features.router.add(path, home);
    addSettingsPanels(features.router);
}

} // namespace jorvex
