#pragma once

#include "core/utils/Preferences.h"

namespace jorvex {

/// What the service knows this client as, on every desktop system.
inline constexpr auto desktopDeviceType = "windows";

/// The identity of this installation.
class DeviceService {
public:
    explicit DeviceService(Preferences& preferences) : preferences_(preferences) {}

    /// A random UUID, created on first use and kept across runs.
    QString getDeviceId();
    QString getDeviceName();

private:
    Preferences& preferences_;
    QString id_;
    QString name_;
};

extern const Provider<DeviceService> deviceServiceProvider;

} // namespace jorvex
