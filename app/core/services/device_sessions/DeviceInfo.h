#pragma once

#include "core/utils/Json.h"

#include <QDateTime>

namespace jorvex {

/// One signed-in device, as the server lists it.
struct DeviceInfo {
    qint64 id = 0;
    QString deviceId;
    QString deviceType;
    QString deviceName;
    QString ip;
    bool isCurrent = false;
    /// Now, when the server gave no time that can be read.
    QDateTime lastActive;

    /// Throws JsonError when a field has the wrong type.
    static DeviceInfo fromJson(const Json& json);
};

/// One record per device id, the current one or else the most recently active winning, sorted current
/// first, then most recent first. Records without a device id are left out.
QList<DeviceInfo> dedupeDevices(const QList<DeviceInfo>& devices);

/// The name of a kind of device in the interface language, such as "Windows" or "Unknown Device".
QString deviceTypeName(const QString& type);

/// A number of devices in the interface language: "1 device", "3 devices", "3 台设备".
QString deviceCountText(qsizetype count);
/// The icon's name for a kind of device.
QString deviceTypeIcon(const QString& type);

} // namespace jorvex
