#pragma once

#include "core/async/Coordination.h"
#include "core/services/desktop/NotificationArea.h"

#include <QDBusServiceWatcher>

namespace jorvex {

/// Toasts through org.freedesktop.Notifications.
class FreedesktopToasts : public QObject {
    Q_OBJECT

public:
    FreedesktopToasts();

    Task<> show(Toast toast);
    Task<> cancel(int id);

signals:
    void clicked(const QString& payload);

private slots:
    void onActionInvoked(uint handle, const QString& action);
    void onClosed(uint handle, uint reason);

private:
    struct Shown {
        int id;
        /// The server's own number for the toast.
        uint handle;
        QString payload;
    };

    /// Forgets the toast and returns its handle; 0 when it is not showing.
    uint take(int id);

    QDBusServiceWatcher server_;
    /// Replacing or withdrawing a toast needs its handle, so each request waits for the answer to the last.
    SerialQueue requests_;
    QList<Shown> shown_;
    std::optional<bool> readsMarkup_;
};

} // namespace jorvex
