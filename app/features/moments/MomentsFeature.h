#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// The timeline: the rail's moments destination and "/discover/square", a page of its own with a back
/// control.
void registerMomentsFeature(Features& features);

} // namespace jorvex
