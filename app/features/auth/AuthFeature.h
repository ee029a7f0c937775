#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerAuthFeature(Features& features);

} // namespace jorvex
