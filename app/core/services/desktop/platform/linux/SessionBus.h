#pragma once

#include "core/async/Task.h"

#include <QDBusMessage>

namespace jorvex {

/// A service on the session bus whose main interface has the service's own name.
struct BusService {
    const char* name;
    const char* path;

    /// Yields the reply, or an error message when there is no bus, no such service or no answer.
    Task<QDBusMessage> call(const QString& method, const QVariantList& arguments = {}) const;
};

} // namespace jorvex
