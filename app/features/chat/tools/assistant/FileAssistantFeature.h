/*
 * Declares the function that registers the assistant's panel and startup cleanup.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerFileAssistantFeature(Features& features);

} // namespace jorvex
