#pragma once

#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Meetings.h"

// What the meeting families share: who may do what in which meeting.
namespace jorvex::devserver {

namespace meetingRefusals {
inline const Refusal unknown{404, QStringLiteral("会议不存在")};
inline const Refusal notMember{403, QStringLiteral("你不是该群成员")};
inline const Refusal over{404, QStringLiteral("会议已结束")};
inline const Refusal notHost{403, QStringLiteral("只有主持人可以操作")};
inline const Refusal notJoined{403, QStringLiteral("你不在会议中")};
inline const Refusal full{409, QStringLiteral("会议人数已满")};
inline const Refusal targetAbsent{404, QStringLiteral("该成员不在会议中")};
} // namespace meetingRefusals

inline constexpr int meetingTitleLimit = 64;

/// The meeting that "meeting_id" of the body or query names, in a group that the caller belongs to.
Meeting& memberMeeting(Request& request);
/// The same, and it has not ended.
Meeting& activeMeeting(Request& request);
/// The same, and the caller hosts it.
Meeting& hostedMeeting(Request& request);
/// Refuses a user who is not in the room.
MeetingSeat& joinedSeat(Meeting& meeting, const QString& userId);
/// The user takes a seat in the room, held by the session given, and the group hears of it.
void seatInRoom(Backend& backend, Meeting& meeting, const QString& userId, const QString& sessionId = {});
/// Looks for lapsed leases while someone is in a meeting.
void watchMeetingLeases(Backend& backend);

} // namespace jorvex::devserver
