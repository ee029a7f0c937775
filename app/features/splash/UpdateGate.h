#pragma once

#include "core/async/Task.h"

namespace jorvex {

/// Offers the version that the server publishes if it is newer than this one. Ends when the user has
/// answered, and never blocks the start. It belongs to `owner`.
Task<> offerUpdate(QObject* owner, QString publishedVersion);

} // namespace jorvex
