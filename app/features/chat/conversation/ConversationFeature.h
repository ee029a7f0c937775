#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// Adds "/chat/:chatId". The home shell shows the same page with the argument `embedded`.
void registerConversationFeature(Features& features);

} // namespace jorvex
