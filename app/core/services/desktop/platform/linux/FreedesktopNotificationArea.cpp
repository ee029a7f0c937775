/*
 * Joins the tray item and the toasts of the session bus into one NotificationArea. Each request
 * goes straight to one of the two halves, which share no state here, and their signals are
 * connected directly to those of the base class.
 */
#include "core/services/desktop/platform/linux/FreedesktopToasts.h"
#include "core/services/desktop/platform/linux/StatusNotifierItem.h"

namespace jorvex {
namespace {

class FreedesktopNotificationArea : public NotificationArea {
public:
    FreedesktopNotificationArea()
    {
        connect(&item_, &StatusNotifierItem::shownChanged, this, &NotificationArea::iconShownChanged);
        connect(&item_, &StatusNotifierItem::activated, this, &NotificationArea::iconClicked);
        connect(&item_, &StatusNotifierItem::chosen, this, &NotificationArea::menuItemClicked);
        connect(&toasts_, &FreedesktopToasts::clicked, this, &NotificationArea::toastClicked);
    }

    void showIcon(const QIcon& icon) override { item_.show(icon); }
    void setToolTip(const QString& text) override { item_.setToolTip(text); }
    void setMenu(const QList<TrayMenuItem>& items) override { item_.setMenu(items); }
    // The task is not awaited, so the caller neither waits for the server's answer nor learns of a
    // failure.
    void showToast(const Toast& toast) override { toasts_.show(toast); }
    void cancelToast(int id) override { toasts_.cancel(id); }

private:
    StatusNotifierItem item_;
    FreedesktopToasts toasts_;
};

} // namespace

std::unique_ptr<NotificationArea> makeSystemNotificationArea()
{
    return std::make_unique<FreedesktopNotificationArea>();
}

} // namespace jorvex
