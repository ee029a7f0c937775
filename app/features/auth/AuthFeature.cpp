#include "core/router/Features.h"

#include "features/auth/agreement/AgreementPageState.h"

namespace jorvex {

void registerAuthFeature(Features& features)
{
    features.router.add("/login", {.view = "Jorvex.Auth/LoginPage", .transition = Page::Transition::fade});
    features.router.add("/register", Page{"Jorvex.Auth/RegisterPage"});
    features.router.add("/forgot-password", Page{"Jorvex.Auth/ForgotPasswordPage"});
    features.router.add("/agreement/user",
                        Page{"Jorvex.Auth/AgreementPage", {{"type", AgreementPageState::UserAgreement}}});
    features.router.add("/agreement/privacy",
                        Page{"Jorvex.Auth/AgreementPage", {{"type", AgreementPageState::PrivacyPolicy}}});
    // A sheet over the window, for whatever page offers to switch accounts.
    features.router.add("/accounts/switch", sheetPage("Jorvex.Auth/AccountSwitcherSheet"));
}

} // namespace jorvex
