#include "core/theme/ThemeModeNotifier.h"

namespace jorvex {
namespace {

constexpr auto preferenceKey = "theme_mode";

QString nameOf(ThemeMode mode)
{
    return std::array{"system", "light", "dark"}[size_t(mode)];
}

} // namespace

const Provider<ThemeModeNotifier> themeModeProvider{
    Lifetime::process, [] { return std::make_unique<ThemeModeNotifier>(preferencesProvider()); }};

ThemeModeNotifier::ThemeModeNotifier(Preferences& preferences) : preferences_(preferences)
{
    for (const auto mode : {ThemeMode::light, ThemeMode::dark}) {
        if (preferences_.string(preferenceKey) == nameOf(mode))
            mode_ = mode;
    }
}

void ThemeModeNotifier::setThemeMode(ThemeMode mode)
{
    mode_ = mode;
    preferences_.setString(preferenceKey, nameOf(mode));
    emit changed();
}

void ThemeModeNotifier::setSystemDark(bool dark)
{
    if (std::exchange(systemIsDark_, dark) != dark)
        emit changed();
}

} // namespace jorvex
