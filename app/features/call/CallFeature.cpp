#include "core/router/Features.h"

#include "core/services/desktop/DesktopNotificationService.h"
#include "core/services/session/AuthService.h"
#include "features/call/CallHandOver.h"

namespace jorvex {

void registerCallFeature(Features& features)
{
    features.router.add("/call", Page{.view = "Jorvex.Call/CallPage", .transition = Page::Transition::fade});
    // Over whatever is showing, with the page below still painted; only its own buttons close it.
    features.router.add("/incoming-call", Page{.view = "Jorvex.Call/IncomingCallPage",
                                               .presentation = Page::Presentation::popup,
                                               .transition = Page::Transition::fade,
                                               .dismissible = false});
    features.overlays << "Jorvex.Call/CallOverlay";
    features.onAccountOpened("setupCallCallbacks", [] { callHandOverProvider(); });
    features.onStart("setupCallToastTaps", [] {
        QObject::connect(&desktopNotificationServiceProvider(),
                         &DesktopNotificationService::notificationTapped, [](const QString& payload) {
                             if (payload.startsWith("call:") && authServiceProvider().isAuthenticated())
                                 callHandOverProvider().openFromToast();
                         });
    });
}

} // namespace jorvex
