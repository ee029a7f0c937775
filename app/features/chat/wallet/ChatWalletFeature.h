/*
 * Declares the hook that links chat wallet events to cards.
 */
#pragma once

#include "core/router/Features.h"

namespace jorvex {

void registerChatWalletFeature(Features& features);

} // namespace jorvex
