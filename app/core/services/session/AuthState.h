#pragma once

#include "core/services/session/User.h"

namespace jorvex {

enum class AuthStatus {
    /// The start-up load has not ended.
    initial,
    /// A sign-in or registration is running.
    loading,
    authenticated,
    unauthenticated,
};

struct AuthState {
    AuthStatus status = AuthStatus::initial;
    std::optional<User> user;
    QString token;
    /// The last failure in the interface language, for the sign-in screens; empty when there is none.
    QString error;

    bool isAuthenticated() const { return status == AuthStatus::authenticated; }
    bool operator==(const AuthState&) const = default;
};

} // namespace jorvex
