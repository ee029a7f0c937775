/*
 * Declares the function that registers the profile's route and panel.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerProfileFeature(Features& features);

} // namespace jorvex
