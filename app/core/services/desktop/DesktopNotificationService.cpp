/*
 * Hands toasts for messages and calls to the notification area, and switches the unread dot
 * through a host channel. A click comes back from the area with the toast's payload and is passed
 * on as notificationTapped. Calls share one fixed toast id while messages move through the others,
 * so the two kinds do not replace each other.
 */
#include "core/services/desktop/DesktopNotificationService.h"

#include "channel/Names.h"
#include "core/i18n/AppLanguage.h"
#include "core/platform/HostChannels.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr auto component = "DesktopNotification";
// Lies inside the range of message ids, which is why showMessageNotification has to step over it.
constexpr int callToastId = 9999;
constexpr int toastIdCount = 100'000;

} // namespace

const Provider<DesktopNotificationService> desktopNotificationServiceProvider{
    Lifetime::process, [] {
        return std::make_unique<DesktopNotificationService>(notificationAreaProvider(),
                                                            hostChannelsProvider(), systemSettingsProvider());
    }};

DesktopNotificationService::DesktopNotificationService(NotificationArea& area, const HostChannels& host,
                                                       const SystemSettingsNotifier& settings)
    : area_(area), host_(host), settings_(settings)
{
    connect(&area, &NotificationArea::toastClicked, this, [this](const QString& payload) {
        // Logs only what stands before the first question mark, so "chat?id=5" appears as "chat".
        // The signal carries the whole payload.
        logLine(component) << "Notification tapped:" << payload.section('?', 0, 0);
        emit notificationTapped(payload);
    });
    logLine(component) << "Initialized successfully";
}

void DesktopNotificationService::showMessageNotification(const QString& title, const QString& body,
                                                         const QString& payload)
{
    // After 9998 the loop passes over 9999 and stops at 10000, and after 99999 it starts again at
    // 0. An id therefore comes back only after 99,999 message toasts.
    do
        lastMessageToastId_ = (lastMessageToastId_ + 1) % toastIdCount;
    while (lastMessageToastId_ == callToastId);
    area_.showToast({lastMessageToastId_, title, body, settings_.value().displayName(), payload});
    logLine(component) << "Message notification shown:" << title;
}

void DesktopNotificationService::showIncomingCallNotification(const QString& callerName, bool isVideo,
                                                              const QString& payload)
{
    const auto title = isVideo ? pickText("视频来电", "視訊來電", "Incoming video call")
                               : pickText("语音来电", "語音來電", "Incoming voice call");
    const auto body = callerName + pickText(" 正在呼叫您", " 正在呼叫您", " is calling you");
    area_.showToast({callToastId, title, body, settings_.value().displayName(), payload});
    logLine(component) << "Call notification shown:" << callerName;
}

void DesktopNotificationService::cancelCallNotification()
{
    // The fixed id makes it unnecessary to remember which call's toast is showing.
    area_.cancelToast(callToastId);
}

Task<> DesktopNotificationService::updateBadge(int unreadCount)
{
    const bool shown = unreadCount > 0;
    // Only a change between none and some matters: going from 3 to 5 sends nothing. The first call
    // is always sent, because an empty optional equals neither value. Storing before the wait also
    // stops an equal call that arrives meanwhile.
    if (std::exchange(showsBadge_, shown) == shown)
        co_return;
    const auto result = co_await host_.invoke(channel::alertsChannel, "unread", shown);
    if (!result.isSuccess()) {
        // Forgets the state, so that the next call tries again even if the count is unchanged.
        showsBadge_.reset();
        logLine(component) << "Taskbar update failed:" << result.errorMessage;
    }
}

} // namespace jorvex
