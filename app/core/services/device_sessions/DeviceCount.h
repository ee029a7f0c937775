#pragma once

#include "core/services/device_sessions/DesktopSessionsController.h"
#include "core/utils/Json.h"

namespace jorvex {

/// The distinct device ids among the records, or the records themselves when none has one.
qsizetype countDevices(const QList<Json>& records);

/// On how many devices the account is signed in, counted in the account's one list of sessions, which the
/// devices page shows too; so it changes as soon as that list does, as when another device signs in.
class DeviceCount : public QObject {
    Q_OBJECT

public:
    DeviceCount();

    /// True until the list has first been fetched.
    bool isLoading() const { return !sessions_->sessions(); }
    /// 1, this device, when the server could not say.
    qsizetype value() const;
    /// Asks the server again; a failure keeps the count that the list still gives.
    Task<> refresh() { return sessions_->refresh(); }

signals:
    void changed();

private:
    Lease<DesktopSessionsController> sessions_ = desktopSessionsProvider();
};

/// Lives, and keeps the list of sessions current, while somebody shows the count.
Lease<DeviceCount> deviceCountProvider();

} // namespace jorvex
