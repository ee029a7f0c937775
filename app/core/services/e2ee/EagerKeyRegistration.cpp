/*
 * Runs the device-key registration in the background of a session: once at start, on each change
 * of the sign-in state and on each return to the app. Repeated runs are cheap to ask for, since
 * the registration itself skips a device already marked as registered.
 */
#include "core/services/e2ee/EagerKeyRegistration.h"

#include "core/platform/AppLifecycle.h"
#include "core/services/e2ee/E2EEService.h"
#include "core/services/session/AuthService.h"
#include "core/utils/Log.h"

namespace jorvex {

const Provider<EagerKeyRegistration> eagerKeyRegistrationProvider{
    Lifetime::process, [] {
        return std::make_unique<EagerKeyRegistration>(authServiceProvider(), systemSettingsServiceProvider(),
                                                      appLifecycleProvider());
    }};

EagerKeyRegistration::EagerKeyRegistration(AuthService& auth, SystemSettingsService& settings,
                                           AppLifecycle& lifecycle)
    : auth_(auth), settings_(settings)
{
    // Queued, so that the account's service is never first asked for while another is being built.
    connect(&auth, &AuthService::stateChanged, this, [this] { run(); }, Qt::QueuedConnection);
    connect(&lifecycle, &AppLifecycle::resumed, this, [this] { run(); });
    // Covers a user who was signed in before the connections existed, and waits for the event loop
    // so that construction finishes first.
    QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
}

Task<> EagerKeyRegistration::run()
{
    if (!auth_.isAuthenticated())
        co_return;
    if ((co_await settings_.getSettings()).messageCryptoMode == MessageCryptoMode::plain) {
        logLine("Auth") << "Skip eager E2EE registration in plain mode";
        co_return;
    }
    try {
        // The user may have signed out while the settings were awaited.
        if (auth_.isAuthenticated())
            co_await e2eeServiceProvider().ensureDeviceKeyRegistered();
    } catch (const std::exception& error) {
        logLine("Auth") << "E2EE device registration skipped:" << error.what();
    }
}

} // namespace jorvex
