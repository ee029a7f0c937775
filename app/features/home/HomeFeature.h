/*
 * Declares the call that registers the home shell's pages and panels.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerHomeFeature(Features& features);

} // namespace jorvex
