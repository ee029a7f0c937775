/*
 * Answers whether a path may open, from the path, the session and the settings alone. The tests in
 * redirectFor run from the start page through the switches and the sign-in state to phone binding,
 * and the first that applies decides. A signed-out user may thus be sent to /home, for which the
 * same function answers /login.
 */
#include "bootstrap/Redirects.h"

namespace jorvex {
namespace {

bool isSwitchedOff(const QString& path, const SystemSettings& settings)
{
    // The slash keeps the match to whole segments: "/discover/x" is closed, "/discovery" is not.
    return (!settings.showWallet && path == "/wallet") ||
           (!settings.showDiscover && (path == "/discover" || path.startsWith("/discover/"))) ||
           (!settings.showMomentTab && path == "/circle") ||
           (!settings.showMembership && path.startsWith("/membership"));
}

} // namespace

bool isHeldForPhoneBinding(const AuthState& session, const SystemSettings& settings)
{
    // A missing user and a phone of nothing but spaces both count as having no number.
    return session.isAuthenticated() && settings.requirePhoneBind &&
           (!session.user || session.user->phone.trimmed().isEmpty());
}

QString redirectFor(const QString& path, const AuthState& session, const SystemSettings& settings)
{
    if (path == "/")
        return {};
    if (!settings.allowRegister && path == "/register")
        return session.isAuthenticated() ? "/home" : "/login";
    if (isSwitchedOff(path, settings))
        return "/home";

    const bool isSignInRoute = path == "/login" || path == "/register" || path == "/forgot-password";
    switch (session.status) {
    case AuthStatus::initial:
        return "/";
    case AuthStatus::loading:
        return isSignInRoute ? "" : "/";
    case AuthStatus::unauthenticated:
        return isSignInRoute ? "" : "/login";
    case AuthStatus::authenticated:
        break;
    }
    if (isHeldForPhoneBinding(session, settings))
        return path == "/bind-phone" ? "" : "/bind-phone";
    return isSignInRoute || path == "/bind-phone" ? "/home" : "";
}

} // namespace jorvex
