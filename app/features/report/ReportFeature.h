/*
 * Declares the function that adds the report pages' addresses to the router.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerReportFeature(Features& features);

} // namespace jorvex
