#pragma once

#include "core/network/ApiClient.h"
#include "core/services/meeting/MeetingRecords.h"

namespace jorvex {

/// Only the switches that are given change.
struct MeetingMute {
    std::optional<bool> audio;
    std::optional<bool> video;
};

/// The client of the meeting endpoints. The desktop finds, joins and moderates meetings, but creates none.
class MeetingService {
public:
    explicit MeetingService(ApiClient& api) : api_(api) {}

    Task<ApiResponse<MeetingActiveInfo>> getActiveMeeting(const QString& chatId);
    Task<ApiResponse<MeetingDetail>> getMeetingDetail(const QString& meetingId);
    /// Fresh media credentials, for a user whom the server lists as joined.
    Task<ApiResponse<MeetingJoinResult>> getMeetingToken(const QString& meetingId);
    Task<ApiResponse<MeetingJoinResult>> joinMeeting(const QString& meetingId);
    Task<ApiResponse<>> heartbeatMeeting(const QString& meetingId);
    Task<ApiResponse<>> leaveMeeting(const QString& meetingId, const QString& reason = {});

    /// The answer may hold an "end_reason".
    Task<ApiResponse<>> endMeeting(const QString& meetingId);
    Task<ApiResponse<>> reviewJoinRequest(const QString& meetingId, const QString& userId, bool approve);
    Task<ApiResponse<>> transferHost(const QString& meetingId, const QString& userId);
    Task<ApiResponse<>> muteMember(const QString& meetingId, const QString& userId, MeetingMute mute);
    Task<ApiResponse<>> inviteMembers(const QString& meetingId, const QStringList& userIds);
    Task<ApiResponse<>> updateMeetingTitle(const QString& meetingId, const QString& title);

private:
    Task<ApiResponse<>> post(const char* action, const QString& meetingId, QJsonObject body = {},
                             const RequestOptions& options = {});

    ApiClient& api_;
};

extern const Provider<MeetingService> meetingServiceProvider;

} // namespace jorvex
