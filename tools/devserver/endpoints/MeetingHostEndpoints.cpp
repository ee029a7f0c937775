/*
 * Gives a meeting's host control over it: deciding on requests to join, handing on the role,
 * muting, inviting and renaming. Each handler starts at hostedMeeting, so from there on the caller
 * is the host of a running meeting. Mutes are kept on the seat and repeated to MediaRooms, and
 * their revision number grows with each change. Seats and requests are the same ones that the join
 * and leave endpoints work on.
 */
#include "tools/devserver/endpoints/MeetingAccess.h"

#include "tools/devserver/MediaRooms.h"

namespace jorvex::devserver {
namespace {

Response reviewJoinRequest(Request& request)
{
    auto& backend = request.backend;
    auto& meeting = hostedMeeting(request);
    const auto targetId = request.requiredText("target_user_id");
    // The request may be gone because it was decided already or because the user withdrew it by
    // leaving.
    require(meeting.requests.contains(targetId), {404, QStringLiteral("该申请已处理")});
    const bool approve = request.flag("approve");
    QJsonObject decision{{"meeting_id", meeting.id}, {"target_user_id", targetId}, {"approved", approve}};
    if (approve) {
        // Checked again because the room may have filled while the request waited. A refusal here
        // leaves the request in the list, since seatInRoom is what removes it.
        require(meeting.joinedCount() < meeting.maxParticipants, meetingRefusals::full);
        seatInRoom(backend, meeting, targetId);
    } else {
        meeting.requests.removeAll(targetId);
        if (const auto reason = request.text("reason").trimmed(); !reason.isEmpty())
            decision["reason"] = reason;
    }
    backend.push(targetId, "meeting_join_request_reviewed", decision);
    backend.push(meeting.hostId, "meeting_join_request_reviewed", decision, request.session().id);
    return QJsonObject{{"meeting_id", meeting.id}};
}

Response transferHost(Request& request)
{
    auto& meeting = hostedMeeting(request);
    const auto targetId = request.requiredText("target_user_id");
    require(targetId != meeting.hostId);
    auto* target = meeting.seat(targetId);
    require(target != nullptr && target->isJoined(), meetingRefusals::targetAbsent);
    // The role on the seat and hostId must change together: join reads the one, hostedMeeting the
    // other. This line relies on the host having a seat.
    meeting.seat(meeting.hostId)->role = "member";
    target->role = "host";
    meeting.hostId = targetId;
    // The new host holds no host's mute: nobody above them could lift it.
    target->mutedAudio = target->mutedVideo = false;
    ++target->moderationRevision;
    request.backend.state<MediaRooms>().moderateParticipant(meeting.room(), targetId, false, false);
    // hostId already names the new host here, so the previous one is taken from the caller.
    tellMeeting(request.backend, meeting, "meeting_host_changed",
                {{"target_user_id", targetId}, {"previous_host_id", request.userId()}});
    return QJsonObject{{"meeting_id", meeting.id}};
}

Response muteMember(Request& request)
{
    auto& meeting = hostedMeeting(request);
    const auto targetId = request.requiredText("target_user_id");
    require(request.has("muted_audio") || request.has("muted_video"));
    auto* target = meeting.seat(targetId);
    require(target != nullptr && target->isJoined() && targetId != meeting.hostId,
            meetingRefusals::targetAbsent);
    // A flag that is absent leaves its mute alone. With audio muted, a request carrying
    // muted_video alone as true ends with both muted, and both values go out below.
    if (request.has("muted_audio"))
        target->mutedAudio = request.flag("muted_audio");
    if (request.has("muted_video"))
        target->mutedVideo = request.flag("muted_video");
    ++target->moderationRevision;
    // Held at the media server too, so that a client that talks to it directly is muted all the same.
    request.backend.state<MediaRooms>().moderateParticipant(meeting.room(), targetId, target->mutedAudio,
                                                            target->mutedVideo);
    tellMeeting(request.backend, meeting, "meeting_member_muted",
                {{"target_user_id", targetId},
                 {"muted_audio", target->mutedAudio},
                 {"muted_video", target->mutedVideo},
                 {"moderation_revision", target->moderationRevision}});
    return QJsonObject{{"meeting_id", meeting.id}, {"moderation_revision", target->moderationRevision}};
}

Response invite(Request& request)
{
    auto& backend = request.backend;
    auto& meeting = hostedMeeting(request);
    const auto invitees = request.texts("invitee_user_ids");
    // The limit counts the ids as sent, before outsiders and the caller are dropped.
    require(!invitees.isEmpty() && invitees.size() <= 500);
    auto& chat = backend.chats().chat(meeting.chatId);
    const auto& inviter = request.user();
    QJsonArray invited;
    for (const auto& userId : invitees) {
        if (chat.findMember(userId) == nullptr || userId == request.userId())
            continue;
        // Someone whose seat was vacated becomes invited again, and so passes join without
        // approval; someone already in the meeting is skipped.
        if (meeting.seat(userId) == nullptr)
            meeting.seats.append({.userId = userId});
        else if (!meeting.seat(userId)->isJoined())
            meeting.seat(userId)->status = "invited";
        else
            continue;
        invited.append(userId);
        backend.push(userId, "meeting_invite",
                     {{"meeting_id", meeting.id},
                      {"chat_id", meeting.chatId},
                      {"title", meeting.title},
                      {"meeting_type", meeting.type},
                      {"inviter_id", inviter.uuid},
                      {"inviter_name", inviter.nickname}});
    }
    // Refusing this late leaves no seat changed: each change above also adds to invited.
    require(!invited.isEmpty(), {400, QStringLiteral("没有可邀请的群成员")});
    return QJsonObject{{"meeting_id", meeting.id}, {"invited_user_ids", invited}};
}

Response retitle(Request& request)
{
    auto& meeting = hostedMeeting(request);
    const auto title = request.requiredText("title").trimmed();
    // Measured after trimming, so blanks around a title of 64 characters do not make it too long.
    require(title.size() <= meetingTitleLimit, {400, QStringLiteral("会议标题过长")});
    meeting.title = title;
    tellMeeting(request.backend, meeting, "meeting_title_updated", {{"title", title}});
    return QJsonObject{{"meeting_id", meeting.id}, {"title", title}};
}

} // namespace

void addMeetingHostEndpoints(Routes& routes)
{
    routes.post("/meeting/join-request/review", reviewJoinRequest);
    routes.post("/meeting/host/transfer", transferHost);
    routes.post("/meeting/member/mute", muteMember);
    routes.post("/meeting/invite", invite);
    routes.post("/meeting/title", retitle);
}

} // namespace jorvex::devserver
