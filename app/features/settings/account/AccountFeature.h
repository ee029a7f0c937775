#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// The pages of the own account: the profile and its editors, privacy and security.
void registerAccountFeature(Features& features);

} // namespace jorvex
