#pragma once

#include "core/services/desktop/NotificationArea.h"

namespace jorvex {

/// The tray and the toasts of whichever desktop is on the session bus.
std::unique_ptr<NotificationArea> makeSystemNotificationArea();

} // namespace jorvex
