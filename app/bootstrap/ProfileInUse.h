#pragma once

#include "core/i18n/AppLanguage.h"

namespace jorvex {

/// Why a start cannot run on its profile.
enum class ProfileInUse {
    /// A program that this one cannot reach holds it.
    elsewhere,
    /// The program that holds it was reached, but does not answer.
    notAnswering,
};

/// What a start says of it.
QString profileInUseText(ProfileInUse use, AppLanguage language);

/// Says so in a window of its own, in the language and the look that the profile's preferences name, and
/// returns once the user has closed it. It writes nothing.
void tellThatTheProfileIsInUse(ProfileInUse use, const QString& preferencesFile);

} // namespace jorvex
