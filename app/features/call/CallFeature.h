#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerCallFeature(Features& features);

} // namespace jorvex
