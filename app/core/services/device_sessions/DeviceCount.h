#pragma once

#include "core/state/Container.h"
#include "core/state/Fetched.h"
#include "core/utils/Json.h"

namespace jorvex {

/// The distinct device ids among the records, or the records themselves when none has one.
qsizetype countDevices(const QList<Json>& records);

/// On how many devices the account is signed in; 1, this one, when the server cannot say.
extern const Provider<Fetched<qsizetype>> deviceCountProvider;

} // namespace jorvex
