#pragma once

#include "core/i18n/AppLanguage.h"

namespace jorvex {

/// What a start says where a program that it cannot reach holds the profile.
QString profileInUseText(AppLanguage language);

/// Says so in a window of its own, in the language and the look that the profile's preferences name, and
/// returns once the user has closed it. It writes nothing.
void tellThatTheProfileIsInUse(const QString& preferencesFile);

} // namespace jorvex
