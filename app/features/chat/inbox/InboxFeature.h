/*
 * Declares the call that adds the inbox pages to the router.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerInboxFeature(Features& features);

} // namespace jorvex
