#pragma once

#include "core/services/meeting/MeetingService.h"
#include "core/services/rtc/CapturePermission.h"
#include "core/state/Container.h"
#include "core/utils/Json.h"

#include <functional>
#include <optional>

namespace jorvex {

/// How a meeting asks for the microphone and camera before it joins; the desktop's answer is given at once.
struct MeetingCapturePermission {
    std::function<PermissionStatus(CapturePermission)> request = requestCapturePermission;
};

extern const Provider<MeetingCapturePermission> meetingCapturePermissionProvider;

/// The join data as the engine takes it, or none when something it needs is missing. The channel and the
/// kind fall back on the detail's.
std::optional<MeetingJoinResult> normalizeMeetingJoinData(const MeetingJoinResult& result,
                                                          const std::optional<MeetingDetail>& detail);

/// A meeting event's fields: the frame's "data" when that is an object, else the frame itself.
Json meetingEventPayload(const Json& frame);

} // namespace jorvex
