#pragma once

#include <QString>

namespace jorvex {

/// Brings the window forward and, for a message toast of the signed-in account, opens its conversation.
void handleNotificationTap(const QString& payload);

} // namespace jorvex
