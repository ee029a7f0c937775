/*
 * Declares the function that adds the scanner's route to the router.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerScannerFeature(Features& features);

} // namespace jorvex
