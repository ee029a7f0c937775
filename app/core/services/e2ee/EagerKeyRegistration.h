#pragma once

#include "core/async/Task.h"
#include "core/state/Container.h"

namespace jorvex {

class AppLifecycle;
class AuthService;
class SystemSettingsService;

/// Registers the device key as soon as somebody is signed in, because others cannot encrypt for a device
/// that has not done so. A failure is made up for when the user returns to the window.
class EagerKeyRegistration : public QObject {
public:
    EagerKeyRegistration(AuthService& auth, SystemSettingsService& settings, AppLifecycle& lifecycle);

private:
    Task<> run();

    AuthService& auth_;
    SystemSettingsService& settings_;
};

extern const Provider<EagerKeyRegistration> eagerKeyRegistrationProvider;

} // namespace jorvex
