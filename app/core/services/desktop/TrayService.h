#pragma once

#include "core/services/desktop/NotificationArea.h"

#include <QPointer>

namespace jorvex {

class SystemSettingsNotifier;
class WindowService;

/// The tray icon: its tooltip with the unread count, its menu, and what a click on either does.
class TrayService : public QObject {
    Q_OBJECT

public:
    TrayService(NotificationArea& area, WindowService& window, const SystemSettingsNotifier& settings);

    void initialize();
    /// After a change of the language or of the product's name.
    void refreshLabels();
    void updateUnreadCount(int count);
    /// The menu offers the notification settings and the about panel for as long as the shell lives.
    void offerShellCommands(QObject& shell);

signals:
    void openNotificationSettings();
    void showAbout();

private:
    QString toolTip() const;
    QList<TrayMenuItem> menu() const;
    void runCommand(const QString& key);

    NotificationArea& area_;
    WindowService& window_;
    const SystemSettingsNotifier& settings_;
    QPointer<QObject> shell_;
    int unreadCount_ = 0;
    bool initialized_ = false;
};

extern const Provider<TrayService> trayServiceProvider;

} // namespace jorvex
