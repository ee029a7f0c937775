#pragma once

#include "core/router/PageState.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

/// "v" and the version, then the build number in parentheses when there is one.
QString aboutVersionLine(const QString& version, const QString& buildNumber);

/// The application's name and version, and the check for a newer one.
class AboutState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    /// The settings could not be had: the panel offers no update then.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    /// The about panel's line, which follows the settings: loading, "v--" when they failed, or the version.
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    /// The running version, whatever the settings.
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString copyright READ copyright NOTIFY changed)
    Q_PROPERTY(bool checking MEMBER checking_ NOTIFY changed)

public:
    QString name() const { return settings_.value().displayName(); }
    bool isLoaded() const { return settings_.isLoaded(); }
    bool hasFailed() const { return settings_.hasFailed(); }
    QString versionLine() const;
    static QString version();
    QString copyright() const;

    Q_INVOKABLE void checkForUpdates() { check(); }

private:
    void start() override;
    Task<> check();
    /// Tells whether all went well.
    Task<bool> offerUpdate();

    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    bool checking_ = false;
};

} // namespace jorvex
