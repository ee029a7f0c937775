#include "features/auth/AuthFeature.h"

namespace jorvex {

void registerAuthFeature(Features& features)
{
    features.router.add("/login", {.view = "Jorvex.Auth/LoginPage", .transition = Page::Transition::fade});
}

} // namespace jorvex
