/*
 * Logs registrations and counts cleared sessions, so that a postponed registration can be checked
 * against the present session.
 */
#include "core/services/desktop/PushNotificationService.h"

#include "core/services/session/DeviceService.h"
#include "core/utils/Log.h"

namespace jorvex {

const Provider<PushNotificationService> pushNotificationServiceProvider{Lifetime::process};

PushNotificationService::PushNotificationService()
{
    logLine("Push") << "PushNotificationService created";
}

void PushNotificationService::registerDevice()
{
    logLine("Push") << "register() called, platform:" << desktopDeviceType;
}

void PushNotificationService::clearToken()
{
    ++sessionGeneration_;
}

bool deferredPushRegistrationSessionMatches(const PushSession& scheduled, const PushSession& current,
                                            bool authenticated)
{
    // Two sessions without a user could compare equal, hence the test for an empty id. The same
    // user with generation 3 then and 4 now does not match.
    return authenticated && !scheduled.userId.isEmpty() && scheduled == current;
}

} // namespace jorvex
