#pragma once

#include "core/router/PageState.h"
#include "core/utils/Json.h"

namespace jorvex {

/// The type of a desktop as a person reads it, such as "Windows Device".
QString desktopDeviceTypeText(const QString& type);

/// Approves, from this signed-in device, the sign-in of a desktop whose QR code was scanned; the argument
/// "token" is the code's ticket. The page closes with true once the server has let the desktop in, and with
/// false when the user backs out.
class DeviceLoginConfirmPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "token")
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool confirming READ isConfirming NOTIFY changed)
    /// "expired", "confirmed", or anything else while the ticket waits.
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QString deviceType READ deviceType NOTIFY changed)
    Q_PROPERTY(QString deviceIp READ deviceIp NOTIFY changed)
    Q_PROPERTY(bool knownDesktop READ isKnownDesktop NOTIFY changed)

public:
    bool isLoading() const { return loading_; }
    bool isConfirming() const { return confirming_; }
    QString status() const { return status_; }
    QString error() const { return error_; }
    QString deviceName() const;
    QString deviceType() const { return desktopDeviceTypeText(ticket_["device_type"].text()); }
    QString deviceIp() const { return ticket_["device_ip"].text().trimmed(); }
    bool isKnownDesktop() const;

    Q_INVOKABLE void reload() { load(); }
    Q_INVOKABLE void confirm() { runConfirm(); }
    Q_INVOKABLE void decline() { close(false); }

private:
    void start() override;
    Task<> load();
    Task<> runConfirm();

    QString token_;
    bool loading_ = true;
    bool confirming_ = false;
    QString status_ = "pending";
    QString error_;
    Json ticket_;
};

} // namespace jorvex
