/*
 * Declares the state behind the settings list: three texts computed on request, and the user's
 * choices, where those that open a sheet or a question run as coroutines that the call from the
 * view does not wait for.
 */
#pragma once

#include "core/router/PageState.h"
#include "core/services/device_sessions/DeviceCount.h"
#include "core/services/session/AuthService.h"
#include "core/theme/ThemeModeNotifier.h"

namespace jorvex {

/// The values and the choices of the settings list; its other rows only open pages.
class SettingsListState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString devicesText READ devicesText NOTIFY changed)
    Q_PROPERTY(QString themeText READ themeText NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)

public:
    QString devicesText() const;
    QString themeText() const;
    QString versionLine() const;

    Q_INVOKABLE void chooseLanguage() { showLanguageSheet(); }
    Q_INVOKABLE void chooseTheme() { showThemeSheet(); }
    Q_INVOKABLE void switchAccount();
    Q_INVOKABLE void signOut() { handleLogout(); }

private:
    void start() override;
    Task<> showLanguageSheet();
    Task<> showThemeSheet();
    Task<> handleLogout();

    ThemeModeNotifier& theme_ = themeModeProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    // Held for the life of this state, since start() connects to it and devicesText() reads it
    // whenever the view asks.
    Lease<DeviceCount> deviceCount_ = deviceCountProvider();
};

} // namespace jorvex
