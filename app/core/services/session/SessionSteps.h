#pragma once

#include "core/async/Task.h"

#include <functional>

namespace jorvex {

/// Waits for a step of a sign-in or sign-out whose failure must not stop what follows; the failure is only
/// logged.
Task<> tolerate(Task<> step, const char* complaint);
/// Runs a hook that may be missing.
Task<> runHook(std::function<Task<>()> hook);

} // namespace jorvex
