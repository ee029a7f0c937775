#pragma once

#include "core/utils/Preferences.h"

namespace jorvex {

enum class ThemeMode { system, light, dark };

/// The name under which a choice of look is stored in the preferences.
inline constexpr char themeModePreferenceKey[] = "theme_mode";
/// The choice that a stored name stands for; any other name, or none, is the system's look.
ThemeMode themeModeNamed(const QString& name);

/// The user's choice of look, which survives restarts, and the look that follows from it.
class ThemeModeNotifier : public QObject {
    Q_OBJECT

public:
    explicit ThemeModeNotifier(Preferences& preferences);

    ThemeMode mode() const { return mode_; }
    bool isDark() const { return mode_ == ThemeMode::system ? systemIsDark_ : mode_ == ThemeMode::dark; }

    void setThemeMode(ThemeMode mode);
    void setSystemDark(bool dark);

signals:
    void changed();

private:
    Preferences& preferences_;
    ThemeMode mode_ = ThemeMode::system;
    bool systemIsDark_ = false;
};

extern const Provider<ThemeModeNotifier> themeModeProvider;

} // namespace jorvex
