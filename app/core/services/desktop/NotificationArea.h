#pragma once

#include "core/state/Container.h"

#include <QIcon>

namespace jorvex {

struct TrayMenuItem {
    /// Empty for a separator.
    QString key;
    QString label;

    bool operator==(const TrayMenuItem&) const = default;
};

struct Toast {
    int id = 0;
    QString title;
    QString body;
    QString applicationName;
    QString payload;
};

/// The desktop's tray and its toasts. Nothing here waits for the desktop, and what it lacks is left undone.
class NotificationArea : public QObject {
    Q_OBJECT

public:
    /// Puts the icon into the tray, now or when one appears.
    virtual void showIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setMenu(const QList<TrayMenuItem>& items) = 0;

    /// Silent, and in place of an earlier toast with the same id.
    virtual void showToast(const Toast& toast) = 0;
    virtual void cancelToast(int id) = 0;

signals:
    /// Whether a tray shows the icon.
    void iconShownChanged(bool shown);
    void iconClicked();
    void menuItemClicked(const QString& key);
    void toastClicked(const QString& payload);
};

/// Each platform defines it.
std::unique_ptr<NotificationArea> makeSystemNotificationArea();

extern const Provider<NotificationArea> notificationAreaProvider;

} // namespace jorvex
