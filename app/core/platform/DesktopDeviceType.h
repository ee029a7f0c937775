#pragma once

#include <QtGlobal>

namespace jorvex {

/// The system this client runs on, as the service names device types, so that the list of devices says
/// what each one is.
#if defined(Q_OS_WIN)
inline constexpr auto desktopDeviceType = "windows";
#elif defined(Q_OS_MACOS)
inline constexpr auto desktopDeviceType = "macos";
#else
inline constexpr auto desktopDeviceType = "linux";
#endif

} // namespace jorvex
