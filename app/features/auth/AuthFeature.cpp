#include "features/auth/AuthFeature.h"

namespace jorvex {

void registerAuthFeature(Features& features)
{
    features.router.add("/login", {.view = "Jorvex.Auth/LoginPage", .transition = Page::Transition::fade});
    features.router.add("/register", Page{"Jorvex.Auth/RegisterPage"});
    features.router.add("/forgot-password", Page{"Jorvex.Auth/ForgotPasswordPage"});
}

} // namespace jorvex
