/*
 * Declares the one call that registers the contacts paths and panels.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerContactsFeature(Features& features);

} // namespace jorvex
