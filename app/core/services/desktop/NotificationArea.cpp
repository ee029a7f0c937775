#include "core/services/desktop/NotificationArea.h"

#ifdef Q_OS_WIN
#include "core/services/desktop/platform/WindowsNotificationArea.h"
#else
#include "core/services/desktop/platform/linux/FreedesktopNotificationArea.h"
#endif

namespace jorvex {

const Provider<NotificationArea> notificationAreaProvider{Lifetime::process, makeSystemNotificationArea};

} // namespace jorvex
