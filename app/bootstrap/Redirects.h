#pragma once

#include "core/services/session/AuthState.h"
#include "core/services/session/SystemSettings.h"

namespace jorvex {

/// Where the session and the server's switches send a user who asks for the path; empty to let them in.
/// Before the settings are known their defaults hold, which close nothing.
QString redirectFor(const QString& path, const AuthState& session, const SystemSettings& settings);

} // namespace jorvex
