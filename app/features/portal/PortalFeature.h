/*
 * Declares the function that registers the portal page with the router.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerPortalFeature(Features& features);

} // namespace jorvex
