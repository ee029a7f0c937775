#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// The one place that knows every feature.
void registerFeatures(Features& features);

} // namespace jorvex
