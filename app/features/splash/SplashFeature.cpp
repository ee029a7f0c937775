/*
 * Registers the splash page as the root route, shown without a transition.
 */
#include "core/router/Features.h"

namespace jorvex {

void registerSplashFeature(Features& features)
{
    features.router.add("/", {.view = "Jorvex.Splash/SplashPage", .transition = Page::Transition::none});
}

} // namespace jorvex
