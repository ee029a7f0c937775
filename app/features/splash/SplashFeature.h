/*
 * Declares the function that adds the splash route to the router.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerSplashFeature(Features& features);

} // namespace jorvex
