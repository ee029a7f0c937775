#include "core/router/Features.h"

namespace jorvex {

/// "/moments/search": posts found by a word or a topic; in the shell, its moment-search panel.
void registerMomentSearchFeature(Features& features)
{
    features.router.add("/moments/search", Page{"Jorvex.Moments/MomentSearchPage"});
    features.router.addPanel(DesktopPanelType::momentSearch, [](const DesktopProfileInfo&) {
        return Page{"Jorvex.Moments/MomentSearchPage", {{"embedded", true}}};
    });
}

} // namespace jorvex
