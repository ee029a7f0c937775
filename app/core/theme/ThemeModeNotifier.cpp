/*
 * Restores the chosen look from the preferences at construction, writes each new choice back, and
 * signals changes of the choice or of the system's darkness.
 */
#include "core/theme/ThemeModeNotifier.h"

namespace jorvex {
namespace {

QString nameOf(ThemeMode mode)
{
    // The enum value is the index, so this order must match the declaration of ThemeMode.
    return std::array{"system", "light", "dark"}[size_t(mode)];
}

} // namespace

ThemeMode themeModeNamed(const QString& name)
{
    // The system mode is not tried because it is the fallback anyway.
    for (const auto mode : {ThemeMode::light, ThemeMode::dark}) {
        if (name == nameOf(mode))
            return mode;
    }
    return ThemeMode::system;
}

const Provider<ThemeModeNotifier> themeModeProvider{
    Lifetime::process, [] { return std::make_unique<ThemeModeNotifier>(preferencesProvider()); }};

ThemeModeNotifier::ThemeModeNotifier(Preferences& preferences)
    : preferences_(preferences),
      mode_(themeModeNamed(preferences_.string(themeModePreferenceKey).value_or(QString())))
{
}

void ThemeModeNotifier::setThemeMode(ThemeMode mode)
{
    mode_ = mode;
    // The mode is set and stored before the signal, so listeners already read the new one.
    preferences_.setString(themeModePreferenceKey, nameOf(mode));
    emit changed();
}

void ThemeModeNotifier::setSystemDark(bool dark)
{
    if (std::exchange(systemIsDark_, dark) != dark)
        emit changed();
}

} // namespace jorvex
