/*
 * Declares the call that registers the chat tools' pages.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerToolsFeature(Features& features);

} // namespace jorvex
