/*
 * Runs group meetings from start to end over the stored Meetings state and the MediaRooms state,
 * which have to change together. startMeeting creates the record, opens its room and tells the
 * chat; leaveGroupMeeting and leaveSeat then route a departure either to vacateSeat, for one seat,
 * or to finishMeeting, when the host goes. The chat hears of each such change by a push.
 * meetingGrant and meetingDetail turn a meeting into the JSON that clients read, and meetingGrant
 * may also reopen a room.
 */
#include "tools/devserver/model/Meetings.h"

#include "tools/devserver/MediaRooms.h"

namespace jorvex::devserver {
namespace {

/// The App ID that the client's engine is started with, as for calls.
constexpr auto mediaAppId = "jorvex-media";

} // namespace

MeetingSeat* Meeting::seat(const QString& userId)
{
    return findBy(seats, &MeetingSeat::userId, userId);
}

qint64 Meeting::joinedCount() const
{
    // Seats are kept after their users go, so this can be lower than the number of seats: one
    // "joined", one "invited" and one "left" seat count as 1.
    return std::ranges::count_if(seats, &MeetingSeat::isJoined);
}

Meeting* Meetings::find(const QString& id)
{
    return id.isEmpty() ? nullptr : findBy(all, &Meeting::id, id);
}

Meeting* Meetings::activeIn(const QString& chatId)
{
    // Ended meetings stay in the list, so the chat alone does not identify one. startMeeting keeps
    // at most one active per chat, which makes the first match the only one.
    return findIf(all, [&](const Meeting& meeting) { return meeting.active && meeting.chatId == chatId; });
}

Meeting& startMeeting(Backend& backend, const QString& chatId, const QString& hostId,
                      const MeetingStart& start)
{
    auto& meetings = backend.state<Meetings>();
    // The running meeting comes back unchanged: the new host, title and type are ignored, and
    // nothing is pushed a second time.
    if (auto* running = meetings.activeIn(chatId))
        return *running;
    // The list is a std::list, so the returned reference stays valid when later meetings are
    // added. The number is raised before use: the first meeting gets 1, hence room 2000001 and
    // channel "2000001".
    auto& meeting = meetings.all.emplace_back(Meeting{.id = newSecret(),
                                                      .number = ++meetings.lastNumber,
                                                      .chatId = chatId,
                                                      .hostId = hostId,
                                                      .title = start.title,
                                                      .type = start.type,
                                                      .approvalRequired = start.approvalRequired,
                                                      .startTime = now()});
    // The seat keeps the default status "invited", so the host is not counted as joined yet.
    meeting.seats.append({.userId = hostId, .role = "host"});
    backend.state<MediaRooms>().openRoom(meeting.room(), [](bool) {});
    if (auto* chat = backend.chats().find(chatId)) {
        const auto& host = backend.accounts().user(hostId);
        backend.pushToChat(*chat, "meeting_started",
                           {{"meeting_id", meeting.id},
                            {"title", meeting.title},
                            {"meeting_type", meeting.type},
                            {"host_user_id", hostId},
                            {"host_name", host.nickname}});
    }
    return meeting;
}

Meeting& startMeeting(Backend& backend, const QString& chatId, const QString& hostId, const QString& title)
{
    return startMeeting(backend, chatId, hostId, MeetingStart{.title = title});
}

void tellMeeting(Backend& backend, const Meeting& meeting, const QString& type, const QJsonObject& fields)
{
    // A chat that is not found means that nobody is told, without an error. The id is merged last
    // and so replaces any "meeting_id" among the caller's fields.
    if (auto* chat = backend.chats().find(meeting.chatId))
        backend.pushToChat(*chat, type, merged(fields, {{"meeting_id", meeting.id}}));
}

void finishMeeting(Backend& backend, Meeting& meeting, const QString& reason)
{
    // A second call changes nothing: the first end time and reason stand, and "meeting_ended" is
    // not sent again.
    if (!meeting.active)
        return;
    meeting.active = false;
    meeting.endTime = now();
    meeting.endReason = reason;
    meeting.requests.clear();
    for (auto& seat : meeting.seats) {
        // Only those in the room get "left", with the meeting's own end time. Seats that are
        // "invited" or "kicked" keep their status.
        if (seat.isJoined()) {
            seat.status = "left";
            seat.leftAt = meeting.endTime;
        }
    }
    backend.state<MediaRooms>().closeRoom(meeting.room());
    tellMeeting(backend, meeting, "meeting_ended", {{"end_reason", reason}});
}

void vacateSeat(Backend& backend, Meeting& meeting, MeetingSeat& seat, const QString& status)
{
    // Read before the status is overwritten, since isJoined() looks at that status; afterwards the
    // removal and the new pin below would be skipped for everyone.
    const bool wasJoined = seat.isJoined();
    seat.status = status;
    seat.leftAt = now();
    auto& rooms = backend.state<MediaRooms>();
    rooms.moderateParticipant(meeting.room(), seat.userId, false, false);
    if (wasJoined) {
        rooms.removeParticipant(meeting.room(), seat.userId);
        // The pin that the user was given would let them back in past the server.
        rooms.renewPin(meeting.room());
    }
}

void leaveSeat(Backend& backend, Meeting& meeting, MeetingSeat& seat)
{
    // finishMeeting already marks the host's joined seat as left and closes the room, so the host
    // gets no vacateSeat and the group hears "meeting_ended" alone.
    if (meeting.hostId == seat.userId) {
        finishMeeting(backend, meeting, "host_left");
        return;
    }
    vacateSeat(backend, meeting, seat, "left");
    tellMeeting(backend, meeting, "meeting_member_left", {{"user_id", seat.userId}});
}

void leaveGroupMeeting(Backend& backend, const QString& chatId, const QString& userId, bool removed)
{
    auto* meeting = backend.state<Meetings>().activeIn(chatId);
    if (meeting == nullptr)
        return;
    // Done before the seat is looked up, because someone still waiting for an answer may have no
    // seat and would return below with the request left in the queue.
    meeting->requests.removeAll(userId);
    auto* seat = meeting->seat(userId);
    if (seat == nullptr || !seat->isJoined())
        return;
    if (!removed) {
        leaveSeat(backend, *meeting, *seat);
        return;
    }
    // Handled here and not through leaveSeat, so that the end reason reads "host_removed" instead
    // of "host_left".
    if (meeting->hostId == userId) {
        finishMeeting(backend, *meeting, "host_removed");
        return;
    }
    vacateSeat(backend, *meeting, *seat, "kicked");
    tellMeeting(backend, *meeting, "meeting_member_kicked", {{"target_user_id", userId}});
}

QJsonObject meetingGrant(Backend& backend, const Meeting& meeting, const QString& userId)
{
    auto& rooms = backend.state<MediaRooms>();
    // A server that was restarted has forgotten the rooms of the meetings that it kept.
    if (rooms.roomPin(meeting.room()).isEmpty())
        rooms.openRoom(meeting.room(), [](bool) {});
    // One expiry serves both the token and "expires_at", so the client is told exactly the time
    // that the token was minted with.
    const auto expiry = now().toUTC().addSecs(rooms.tokenLifetime().count());
    const auto token = rooms.mintToken(expiry);
    auto grant = rooms.clientConfig(userId);
    // The token travels as "user_sig" with its own expiry, so the general configuration's token
    // fields are taken out.
    grant.remove("media_token");
    grant.remove("media_token_expires_at");
    // These fields win over equal names in the configuration. "approval_required" is false
    // whatever the meeting's setting, since a grant is meant for someone who already has a seat;
    // that is not checked here, so the caller has to settle it first.
    return merged(grant, {{"meeting_id", meeting.id},
                          {"channel_name", meeting.channelName()},
                          {"meeting_type", meeting.type},
                          {"user_sig", token},
                          {"sdk_app_id", mediaAppId},
                          {"rtc_user_id", userId},
                          {"private_map_key", rooms.roomPin(meeting.room())},
                          {"max_participants", meeting.maxParticipants},
                          {"expires_at", expiry.toString(Qt::ISODateWithMs)},
                          {"approval_required", false}});
}

QJsonObject meetingDetail(Backend& backend, const Meeting& meeting)
{
    QJsonArray participants;
    // Every seat is listed, whatever its status. A seat that was never joined has an invalid
    // joinedAt, which wireTime sends as null.
    for (const auto& seat : meeting.seats) {
        const auto& user = backend.accounts().user(seat.userId);
        participants.append(QJsonObject{{"user_id", seat.userId},
                                        {"rtc_user_id", seat.userId},
                                        {"user_name", user.nickname},
                                        {"user_avatar", user.avatar},
                                        {"role", seat.role},
                                        {"status", seat.status},
                                        {"muted_audio", seat.mutedAudio},
                                        {"muted_video", seat.mutedVideo},
                                        {"moderation_revision", seat.moderationRevision},
                                        {"joined_at", wireTime(seat.joinedAt)},
                                        {"left_at", wireTime(seat.leftAt)}});
    }
    // The duration is in seconds and grows with each request while the meeting is active, then
    // stays fixed: from 10:00:00 to 10:12:30 it is 750.
    return {{"meeting_id", meeting.id},
            {"chat_id", meeting.chatId},
            {"title", meeting.title},
            {"meeting_type", meeting.type},
            {"status", meeting.active ? "active" : "ended"},
            {"channel_name", meeting.channelName()},
            {"max_participants", meeting.maxParticipants},
            {"start_time", wireTime(meeting.startTime)},
            {"end_time", wireTime(meeting.endTime)},
            {"duration", meeting.startTime.secsTo(meeting.active ? now() : meeting.endTime)},
            {"end_reason", meeting.endReason},
            {"participants", participants}};
}

} // namespace jorvex::devserver
