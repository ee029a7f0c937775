#include "features/settings/account/AccountFeature.h"

namespace jorvex {

void registerAccountFeature(Features& features)
{
    auto& router = features.router;
    router.add("/settings/edit-profile", Page{"Jorvex.Settings/EditProfilePage"});
    router.add("/settings/privacy", Page{"Jorvex.Settings/PrivacySettingsPage", {{"privacyOnly", true}}});
    router.add("/settings/security",
               Page{"Jorvex.Settings/PrivacySettingsPage", {{"accountSecurityOnly", true}}});
}

} // namespace jorvex
