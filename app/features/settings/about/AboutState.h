#pragma once

#include "core/router/PageState.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

/// The application's name and version, and the check for a newer one.
class AboutState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(QString copyright READ copyright NOTIFY changed)
    Q_PROPERTY(bool checking MEMBER checking_ NOTIFY changed)

public:
    QString name() const { return settings_.value().displayName(); }
    bool isLoaded() const { return settings_.isLoaded(); }
    QString versionLine() const;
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
