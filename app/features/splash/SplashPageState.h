#pragma once

#include "core/async/Clock.h"
#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"

namespace jorvex {

/// The first screen: it waits for the session, offers an update, shows the server's picture for its time,
/// and moves on to the home shell or to signing in.
class SplashPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    /// The address of the server's picture; empty for the built-in one.
    Q_PROPERTY(QString customImage READ customImage NOTIFY changed)
    Q_PROPERTY(QString skipLabel READ skipLabel NOTIFY changed)

public:
    QString displayName() const { return settings_.displayName(); }
    QString customImage() const;
    QString skipLabel() const;

    /// The picture is showing, or has failed to load: its time runs from now.
    Q_INVOKABLE void imageShown();
    Q_INVOKABLE void skip();

private:
    void start() override;
    Task<> run();
    Task<> loadSettings();
    Task<> sessionSettled();
    Task<> waitForMinimumDisplay();
    void apply(const SystemSettings& settings);
    Duration remaining() const;

    AuthService& auth_ = authServiceProvider();
    SystemSettings settings_;
    std::optional<Duration> visibleAt_;
    bool skipped_ = false;
    Timer countdown_;
};

} // namespace jorvex
