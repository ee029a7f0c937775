#include "features/settings/account/AccountFeature.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/services/session/AuthService.h"
#include "core/utils/AccountPreferences.h"

namespace jorvex {

void registerAccountFeature(Features& features)
{
    // Each account comes back in the language that it chose last; one that never chose keeps the present one.
    features.onStart("account language", [] {
        auto& auth = authServiceProvider();
        QObject::connect(&auth, &AuthService::stateChanged, &auth,
                         [](const AuthState& state, const AuthState& previous) {
                             if (!state.user || (previous.user && previous.user->uuid == state.user->uuid))
                                 return;
                             const AccountPreferences own(preferencesProvider(), state.user->uuid);
                             if (const auto code = own.string(accountLanguageKey))
                                 languageProvider().setLanguage(languageFromCode(*code));
                         });
    });
    auto& router = features.router;
    router.add("/settings/edit-profile", Page{"Jorvex.Settings/EditProfilePage"});
    router.add("/settings/privacy", Page{"Jorvex.Settings/PrivacySettingsPage", {{"privacyOnly", true}}});
    router.add("/settings/devices", Page{"Jorvex.Settings/DevicesPage"});
    router.add("/membership", Page{"Jorvex.Settings/MembershipPage"});
    router.add("/my-moments", Page{"Jorvex.Settings/MyMomentsPage"});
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
