/*
 * Connects the desktop services to each other in three stages: at start, after the first frame,
 * and when an account opens. Most steps run once to attach signals or fill hooks, and from then on
 * the session, the inbox and the settings drive the window, badges and tray through those
 * connections. The push hooks let the auth service reach push registration through callbacks.
 */
#include "core/router/Features.h"

#include "core/async/Await.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/platform/AppLifecycle.h"
#include "core/router/AppSnackBar.h"
#include "core/services/desktop/DesktopNotificationService.h"
#include "core/services/desktop/HotkeyService.h"
#include "core/services/desktop/PushNotificationService.h"
#include "core/services/desktop/TrayService.h"
#include "core/services/desktop/window/WindowService.h"
#include "core/services/session/AuthService.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "domain/chat/summaries/InboxUnread.h"
#include "features/desktop/NotificationTaps.h"

namespace jorvex {
namespace {

constexpr Duration pushRegistrationDelay = 2s;

// The app badge and the tray's count are set together so that they show the same number.
void syncUnreadBadgeCount(int count)
{
    desktopNotificationServiceProvider().updateBadge(count);
    trayServiceProvider().updateUnreadCount(count);
}

void setupWindow()
{
    auto& window = windowServiceProvider();
    // The window is attached to the service before it is asked to show anything. The current
    // session is then applied by hand, because the connection below reports only later changes.
    window.initialize(*appLifecycleProvider().window());
    auto& auth = authServiceProvider();
    window.showSessionWindow(auth.isAuthenticated(), auth.userId());
    QObject::connect(&auth, &AuthService::stateChanged, &window, [&window](const AuthState& state) {
        // A state that is neither signed in nor signed out leaves the window as it is, so it does
        // not switch while the session is undecided.
        if (state.isAuthenticated() || state.status == AuthStatus::unauthenticated)
            window.showSessionWindow(state.isAuthenticated(), state.user ? state.user->uuid : QString());
    });
}

void setupAlerts()
{
    // It hands the user's switches to the alert centre, and plays its tones.
    notificationSoundServiceProvider();
    auto& alerts = alertCenterProvider();
    auto& toasts = desktopNotificationServiceProvider();
    QObject::connect(&alerts, &AlertCenter::bannerWanted, &toasts,
                     &DesktopNotificationService::showMessageNotification);
    QObject::connect(&alerts, &AlertCenter::noticeWanted, &AppSnackBar::plain);
    QObject::connect(&toasts, &DesktopNotificationService::notificationTapped, &handleNotificationTap);
    // Resets both counts directly when the session ends, without asking the inbox for a total.
    QObject::connect(&authServiceProvider(), &AuthService::sessionEnded, [] { syncUnreadBadgeCount(0); });
}

void setupPushNotifications()
{
    auto& push = pushNotificationServiceProvider();
    auto& hooks = authServiceProvider().hooks();
    // Both hooks return a ready task rather than the push service's own result, so the session
    // code that runs them does not wait for the push work.
    hooks.clearPushToken = [&push] {
        push.clearToken();
        return readyTask();
    };
    hooks.registerPushToken = [&push] {
        push.registerDevice();
        return readyTask();
    };
}

Task<> schedulePushRegistrationForSession(const AuthService* auth)
{
    auto& push = pushNotificationServiceProvider();
    // Remembers whose session this is before the wait; the same values are read again afterwards.
    // The generation is needed besides the user id, which would be unchanged if the same user
    // signed out and in again within the two seconds.
    const PushSession scheduled{auth->userId(), push.sessionGeneration()};
    co_await delay(pushRegistrationDelay);
    if (!deferredPushRegistrationSessionMatches(scheduled, {auth->userId(), push.sessionGeneration()},
                                                auth->isAuthenticated()))
        co_return;
    push.registerDevice();
    notificationSoundServiceProvider().syncSettingsToServer();
}

void setupUnreadBadgeSync()
{
    auto& unread = inboxUnreadProvider();
    // Capturing the inbox by reference works because it is also the signal's sender: the
    // connection ends when the sender is destroyed.
    const auto sync = [&unread] { syncUnreadBadgeCount(unread.total()); };
    QObject::connect(&unread, &InboxUnread::changed, sync);
    // The signal reports only later changes, so the present total is shown once by hand.
    sync();
}

void setupTray()
{
    auto& tray = trayServiceProvider();
    tray.initialize();
    // The tray's labels are refreshed on a change of language and also of the system settings.
    QObject::connect(&languageProvider(), &LanguageNotifier::changed, &tray, &TrayService::refreshLabels);
    QObject::connect(&systemSettingsProvider(), &SystemSettingsNotifier::changed, &tray,
                     &TrayService::refreshLabels);
}

} // namespace

// The window exists before any other feature's step shows something in it.
JORVEX_FEATURE_RANK(0);

/// Ties the window, the tray, the shortcuts, the toasts and the tones to the session and the inbox.
void registerDesktopFeature(Features& features)
{
    features.onStart("WindowService init", setupWindow);
    features.onStart("DesktopNotification init", setupAlerts);
    features.onStart("setupPushNotifications", setupPushNotifications);
    features.afterFirstFrame("setupTrayPresentationSync", setupTray);
    features.afterFirstFrame("HotkeyService init",
                             [] { hotkeyServiceProvider().initialize(*appLifecycleProvider().window()); });
    // These steps read the inbox and the user's id, so they wait for an opened account.
    features.onAccountOpened("setupUnreadBadgeSync", setupUnreadBadgeSync);
    features.onAccountOpened("schedulePushRegistrationForSession",
                             [] { schedulePushRegistrationForSession(&authServiceProvider()); });
}

} // namespace jorvex
