/*
 * Provides the process with its notification area, made by the platform's own function.
 */
#include "core/services/desktop/NotificationArea.h"

namespace jorvex {

const Provider<NotificationArea> notificationAreaProvider{Lifetime::process, makeSystemNotificationArea};

} // namespace jorvex
