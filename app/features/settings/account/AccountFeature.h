#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// The account's own choice of language, beside the one that the whole program shows.
inline constexpr auto accountLanguageKey = "app_language";

/// The pages of the own account: the profile and its editors, privacy and security.
void registerAccountFeature(Features& features);

} // namespace jorvex
