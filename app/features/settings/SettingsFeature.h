/*
 * Declares the function that registers the settings pages and panels.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerSettingsFeature(Features& features);

} // namespace jorvex
