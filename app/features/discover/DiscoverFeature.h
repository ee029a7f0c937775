/*
 * Declares the function that adds the discover tab to the app.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerDiscoverFeature(Features& features);

} // namespace jorvex
