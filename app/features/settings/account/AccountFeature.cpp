#include "features/settings/account/AccountFeature.h"

namespace jorvex {

void registerAccountFeature(Features& features)
{
    auto& router = features.router;
    router.add("/settings/edit-profile", Page{"Jorvex.Settings/EditProfilePage"});
    router.add("/settings/privacy", Page{"Jorvex.Settings/PrivacySettingsPage", {{"privacyOnly", true}}});
    router.add("/settings/devices", Page{"Jorvex.Settings/DevicesPage"});
    // "?share=app" for the card that downloads the app.
    router.add("/my-qr-code", [](const Address& address) {
        return Page{"Jorvex.Settings/MyQrCodePage", {{"shareApp", address.query.value("share") == "app"}}};
    });
    // The ticket of a desktop's sign-in code, which yields whether the desktop was let in.
    router.add("/desktop-login/:token", [](const Address& address) {
        return Page{"Jorvex.Settings/DeviceLoginConfirmPage", {{"token", address.parameters.value("token")}}};
    });
    router.add("/settings/security",
               Page{"Jorvex.Settings/PrivacySettingsPage", {{"accountSecurityOnly", true}}});
}

} // namespace jorvex
