#include "core/services/meeting/MeetingService.h"

namespace jorvex {
namespace {

/// A look-up usually follows the event that announced a change, so it must not get an older answer: not even
/// that of a twin in flight, which may have been answered before the change (a member let in while her page
/// was reading the meeting would never come in).
const RequestOptions afterChange{.afterChange = true};
/// Credentials made for a twin in flight are as good.
const RequestOptions fresh{.fresh = true};

} // namespace

const Provider<MeetingService> meetingServiceProvider{
    Lifetime::process, [] { return std::make_unique<MeetingService>(apiClientProvider()); }};

Task<ApiResponse<MeetingActiveInfo>> MeetingService::getActiveMeeting(const QString& chatId)
{
    return api_.get(ApiPath("meeting/active").with("chat_id", chatId), &MeetingActiveInfo::fromJson,
                    afterChange);
}

Task<ApiResponse<MeetingDetail>> MeetingService::getMeetingDetail(const QString& meetingId)
{
    return api_.get(ApiPath("meeting/detail").with("meeting_id", meetingId), &MeetingDetail::fromJson,
                    afterChange);
}

Task<ApiResponse<MeetingJoinResult>> MeetingService::getMeetingToken(const QString& meetingId)
{
    return api_.get(ApiPath("meeting/token").with("meeting_id", meetingId), &MeetingJoinResult::fromJson,
                    fresh);
}

Task<ApiResponse<MeetingJoinResult>> MeetingService::joinMeeting(const QString& meetingId)
{
    return api_.post("meeting/join", QJsonObject{{"meeting_id", meetingId}}, &MeetingJoinResult::fromJson,
                     {.repeatable = true});
}

Task<ApiResponse<>> MeetingService::heartbeatMeeting(const QString& meetingId)
{
    return post("heartbeat", meetingId, {}, {.repeatable = true});
}

Task<ApiResponse<>> MeetingService::leaveMeeting(const QString& meetingId, const QString& reason)
{
    QJsonObject body;
    if (!reason.trimmed().isEmpty())
        body["reason"] = reason.trimmed();
    return post("leave", meetingId, body, {.repeatable = true});
}

Task<ApiResponse<>> MeetingService::endMeeting(const QString& meetingId)
{
    return post("end", meetingId);
}

Task<ApiResponse<>> MeetingService::reviewJoinRequest(const QString& meetingId, const QString& userId,
                                                      bool approve)
{
    return post("join-request/review", meetingId, {{"target_user_id", userId}, {"approve", approve}});
}

Task<ApiResponse<>> MeetingService::transferHost(const QString& meetingId, const QString& userId)
{
    return post("host/transfer", meetingId, {{"target_user_id", userId}});
}

Task<ApiResponse<>> MeetingService::muteMember(const QString& meetingId, const QString& userId,
                                               MeetingMute mute)
{
    QJsonObject body{{"target_user_id", userId}};
    if (mute.audio)
        body["muted_audio"] = *mute.audio;
    if (mute.video)
        body["muted_video"] = *mute.video;
    return post("member/mute", meetingId, body);
}

Task<ApiResponse<>> MeetingService::inviteMembers(const QString& meetingId, const QStringList& userIds)
{
    return post("invite", meetingId, {{"invitee_user_ids", QJsonArray::fromStringList(userIds)}});
}

Task<ApiResponse<>> MeetingService::updateMeetingTitle(const QString& meetingId, const QString& title)
{
    return post("title", meetingId, {{"title", title}});
}

Task<ApiResponse<>> MeetingService::post(const char* action, const QString& meetingId, QJsonObject body,
                                         const RequestOptions& options)
{
    body["meeting_id"] = meetingId;
    return api_.post(ApiPath("meeting") / action, body, options);
}

} // namespace jorvex
