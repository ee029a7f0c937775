#include "core/platform/AppLifecycle.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

QString socketTokenOf(const AuthState& state)
{
    return state.isAuthenticated() ? state.token : QString();
}

/// The event socket is open exactly while the session is authenticated, with the session's token. A token
/// that the socket finds refused is renewed as a REST call would renew it, which also reaches the socket.
void driveSocket(AuthService& auth, ApiClient& api, WebSocketService& socket)
{
    QObject::connect(&auth, &AuthService::stateChanged, &socket,
                     [&socket](const AuthState& state, const AuthState& previous) {
                         if (state.isAuthenticated() && previous.isAuthenticated() &&
                             state.token != previous.token)
                             socket.applyRefreshedHttpToken(state.token);
                         socket.followSession(socketTokenOf(state));
                     });
    socket.setStoredTokenReader(
        [auth = QPointer(&auth)] { return auth ? socketTokenOf(auth->state()) : QString(); });
    socket.setTokenRecovery([api = QPointer(&api)](const QString& token) {
        if (api)
            api->recoverRefusedToken(token);
    });
}

/// A sign-out, a forced one and an expired session first do what a quit does before the application ends.
Task<> leaveBeforeSessionEnds()
{
    if (!co_await appLifecycleProvider().finishQuitSteps())
        logLine("Auth") << "Signing out before the meeting's leave or the call's end has been answered";
}

} // namespace

const Provider<AuthService> authServiceProvider{
    Lifetime::process, [] {
        auto auth =
            std::make_unique<AuthService>(apiClientProvider(), tokenStorageProvider(), windowsLoginProvider(),
                                          accountManagerProvider(), deviceServiceProvider());
        driveSocket(*auth, apiClientProvider(), webSocketServiceProvider());
        auth->hooks().leaveBeforeEnd = leaveBeforeSessionEnds;
        QObject::connect(&appLifecycleProvider(), &AppLifecycle::resumed, auth.get(),
                         &AuthService::ensureSessionRecoveredOnResume);
        return auth;
    }};

} // namespace jorvex
