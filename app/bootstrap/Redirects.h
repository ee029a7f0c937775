#pragma once

#include "core/services/session/AuthState.h"
#include "core/services/session/SystemSettings.h"

namespace jorvex {

/// A signed-in user without a phone number, while the service demands one: such a user reaches nothing but
/// the page that binds one, and the service refuses everything else.
bool isHeldForPhoneBinding(const AuthState& session, const SystemSettings& settings);

/// Where the session and the server's switches send a user who asks for the path; empty to let them in.
/// Before the settings are known their defaults hold, which close nothing.
QString redirectFor(const QString& path, const AuthState& session, const SystemSettings& settings);

} // namespace jorvex
