/*
 * Declares the one call that adds meetings to the application.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerMeetingFeature(Features& features);

} // namespace jorvex
