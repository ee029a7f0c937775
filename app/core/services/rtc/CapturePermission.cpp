/*
 * Answers granted for either device, without looking at which was asked.
 */
#include "core/services/rtc/CapturePermission.h"

namespace jorvex {

PermissionStatus requestCapturePermission(CapturePermission)
{
    return PermissionStatus::granted;
}

} // namespace jorvex
