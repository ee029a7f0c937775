#include "core/services/session/DeviceService.h"

#include "core/utils/Log.h"
#include "core/utils/Text.h"

#include <QSysInfo>

namespace jorvex {

namespace {

constexpr auto deviceIdKey = "app_device_id";

} // namespace

const Provider<DeviceService> deviceServiceProvider{
    Lifetime::process, [] { return std::make_unique<DeviceService>(preferencesProvider()); }};

QString DeviceService::getDeviceId()
{
    if (id_.isEmpty())
        id_ = preferences_.string(deviceIdKey).value_or(QString());
    if (id_.isEmpty()) {
        id_ = newUuid();
        preferences_.setString(deviceIdKey, id_);
        if (!preferences_.commit())
            logLine("Auth") << "Could not store the device id";
    }
    return id_;
}

QString DeviceService::getDeviceName()
{
    if (name_.isEmpty())
        name_ = firstNonBlank({QSysInfo::machineHostName(), "Windows PC"});
    return name_;
}

} // namespace jorvex
