/*
 * Maps a notification's type to the user's switch for it; the three moment types share one switch
 * through the default branch, which a type without its own case would follow too.
 */
#include "core/services/desktop/alerts/AlertCenter.h"

namespace jorvex {

const Provider<AlertCenter> alertCenterProvider{Lifetime::process};

bool AlertCenter::shouldShowNotification(NotificationType type) const
{
    switch (type) {
    case NotificationType::privateMessage:
        return switches_.messageNotification;
    case NotificationType::groupMessage:
        return switches_.groupNotification;
    case NotificationType::channelMessage:
        return switches_.channelNotification;
    default:
        return switches_.momentNotification;
    }
}

} // namespace jorvex
