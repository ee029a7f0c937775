#pragma once

#include "core/async/Task.h"
#include "core/services/desktop/NotificationArea.h"

namespace jorvex {

class HostChannels;
class SystemSettingsNotifier;

/// Toasts for messages and calls, and the unread dot on the taskbar button. Toasts are silent, because the
/// application plays its own tones.
class DesktopNotificationService : public QObject {
    Q_OBJECT

public:
    DesktopNotificationService(NotificationArea& area, const HostChannels& host,
                               const SystemSettingsNotifier& settings);

    void showMessageNotification(const QString& title, const QString& body, const QString& payload);
    /// Takes the place of an earlier call's toast.
    void showIncomingCallNotification(const QString& callerName, bool isVideo, const QString& payload);
    void cancelCallNotification();
    Task<> updateBadge(int unreadCount);

signals:
    void notificationTapped(const QString& payload);

private:
    NotificationArea& area_;
    const HostChannels& host_;
    const SystemSettingsNotifier& settings_;
    int lastMessageToastId_ = 0;
    std::optional<bool> showsBadge_;
};

extern const Provider<DesktopNotificationService> desktopNotificationServiceProvider;

} // namespace jorvex
