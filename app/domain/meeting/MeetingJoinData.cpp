/*
 * Picks out the object that holds a meeting event's fields, and cleans join data, refusing it when
 * a required entry is blank.
 */
#include "domain/meeting/MeetingJoinData.h"

namespace jorvex {

Json meetingEventPayload(const Json& frame)
{
    return frame["data"].value().isObject() ? frame["data"] : frame;
}

const Provider<MeetingCapturePermission> meetingCapturePermissionProvider{Lifetime::process};

std::optional<MeetingJoinResult> normalizeMeetingJoinData(const MeetingJoinResult& result,
                                                          const std::optional<MeetingDetail>& detail)
{
    auto normalized = result;
    normalized.sdkAppId = result.sdkAppId.trimmed();
    normalized.channelName = result.channelName.trimmed();
    // This must precede the check below, so that a blank channel is refused only when the detail
    // has none either.
    if (normalized.channelName.isEmpty() && detail)
        normalized.channelName = detail->channelName.trimmed();
    normalized.userSig = result.userSig.trimmed();
    normalized.privateMapKey = result.privateMapKey.trimmed();
    normalized.rtcUserId = result.rtcUserId.trimmed();
    // An empty privateMapKey is let through.
    if (normalized.sdkAppId.isEmpty() || normalized.channelName.isEmpty() || normalized.rtcUserId.isEmpty() ||
        normalized.userSig.isEmpty())
        return std::nullopt;
    const auto type = result.meetingType.trimmed().toLower();
    // The detail counts only when the result's own type is blank: "audio" with a "voice" detail
    // still becomes "video".
    const bool voice =
        type == "voice" || (type.isEmpty() && detail && detail->meetingType.trimmed().toLower() == "voice");
    normalized.meetingType = voice ? "voice" : "video";
    normalized.approvalRequired = false;
    return normalized;
}

} // namespace jorvex
