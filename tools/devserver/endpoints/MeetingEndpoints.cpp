/*
 * Lets group members find, join, keep alive, leave and end meetings, with the state held in the
 * backend's Meetings. A request first passes memberMeeting, activeMeeting or hostedMeeting, each
 * building on the one before, and is refused there if a condition fails. A joined seat is a lease:
 * seatInRoom starts it, heartbeat renews it, and a timer vacates the seat once the beats stop. The
 * timer runs while someone is seated and stops itself afterwards. A seat also remembers the
 * session that holds it, so that the end of that session can empty it.
 */
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/endpoints/MeetingAccess.h"

namespace jorvex::devserver {

Meeting& memberMeeting(Request& request)
{
    // The body wins when both carry an id. Reading either lets GET handlers such as detail and
    // POST handlers such as join share this lookup.
    auto* meeting = request.backend.state<Meetings>().find(
        request.has("meeting_id") ? request.text("meeting_id") : request.query("meeting_id"));
    require(meeting != nullptr, meetingRefusals::unknown);
    auto* chat = request.backend.chats().find(meeting->chatId);
    // Membership is looked up in the chat on each call, so someone removed from the group is
    // refused even if a seat of theirs remains.
    require(chat != nullptr && chat->findMember(request.userId()) != nullptr, meetingRefusals::notMember);
    return *meeting;
}

Meeting& activeMeeting(Request& request)
{
    auto& meeting = memberMeeting(request);
    require(meeting.active, meetingRefusals::over);
    return meeting;
}

Meeting& hostedMeeting(Request& request)
{
    auto& meeting = activeMeeting(request);
    require(meeting.hostId == request.userId(), meetingRefusals::notHost);
    return meeting;
}

MeetingSeat& joinedSeat(Meeting& meeting, const QString& userId)
{
    auto* seat = meeting.seat(userId);
    // A seat record outlives presence: it stays for people who were invited or have left, so
    // finding one is not enough.
    require(seat != nullptr && seat->isJoined(), meetingRefusals::notJoined);
    return *seat;
}

void seatInRoom(Backend& backend, Meeting& meeting, const QString& userId, const QString& sessionId)
{
    // An existing seat is reused, which keeps its role and mutes. Adding a new one may move the
    // others in memory, so a seat pointer taken before this call must not be used after it.
    auto* seat = meeting.seat(userId);
    if (seat == nullptr)
        seat = &meeting.seats.emplace_back(MeetingSeat{.userId = userId});
    // Read before the status is overwritten: a second join from another window must not be
    // announced as a new arrival.
    const bool wasJoined = seat->isJoined();
    seat->status = "joined";
    // Renewing seenAt matters for a returning user, whose old time would let the next lease check
    // vacate the seat again.
    seat->joinedAt = seat->seenAt = now();
    seat->sessionId = sessionId;
    meeting.requests.removeAll(userId);
    watchMeetingLeases(backend);
    // A host's mute outlasts leaving and coming back.
    if (seat->mutedAudio || seat->mutedVideo)
        backend.state<MediaRooms>().moderateParticipant(meeting.room(), userId, seat->mutedAudio,
                                                        seat->mutedVideo);
    if (!wasJoined)
        tellMeeting(backend, meeting, "meeting_member_joined", {{"user_id", userId}});
}

namespace {

/// Seats whose holder stopped beating are vacated; a host's lapse leaves the meeting running, since a phone
/// may still hold it.
void vacateLapsedSeats(Backend& backend)
{
    auto& meetings = backend.state<Meetings>();
    const auto moment = now();
    for (auto& meeting : meetings.all) {
        if (!meeting.active)
            continue;
        for (auto& seat : meeting.seats) {
            // The comparison is strict, so a seat exactly leaseSeconds old is still held.
            if (seat.isJoined() && seat.seenAt.secsTo(moment) > Meetings::leaseSeconds) {
                vacateSeat(backend, meeting, seat, "left");
                tellMeeting(backend, meeting, "meeting_member_left", {{"user_id", seat.userId}});
            }
        }
    }
    const bool anyJoined = std::ranges::any_of(
        meetings.all, [](const Meeting& meeting) { return meeting.active && meeting.joinedCount() > 0; });
    // Seating the next person starts the timer again through watchMeetingLeases. It may not exist
    // yet, since heartbeat also calls this function.
    if (!anyJoined && meetings.leaseCheck)
        meetings.leaseCheck->stop();
}

/// A session that ends takes its user out of the meetings where it holds the seat, at once and as a leave
/// would, where otherwise the others would see them until the lease lapsed: its client cannot leave once
/// another window has ended the session that both share. A seat that no session holds yet goes with the
/// user's last session.
void vacateSeatsOf(Backend& backend, const Session& session)
{
    // True for an empty list too, so the answer is the same whether or not the ending session has
    // already been taken off the account.
    const bool lastSession = std::ranges::all_of(backend.accounts().sessionsOf(session.userId),
                                                 [&](const Session* own) { return own->id == session.id; });
    for (auto& meeting : backend.state<Meetings>().all) {
        auto* seat = meeting.seat(session.userId);
        if (!meeting.active || seat == nullptr || !seat->isJoined())
            continue;
        if (seat->sessionId == session.id || (seat->sessionId.isEmpty() && lastSession))
            leaveSeat(backend, meeting, *seat);
    }
}

Response active(Request& request)
{
    request.member();
    const auto* meeting = request.backend.state<Meetings>().activeIn(request.chat().uuid);
    if (meeting == nullptr)
        return QJsonObject{{"has_active", false}};
    const auto& host = request.backend.accounts().user(meeting->hostId);
    return QJsonObject{{"has_active", true},
                       {"meeting_id", meeting->id},
                       {"chat_id", meeting->chatId},
                       {"title", meeting->title},
                       {"meeting_type", meeting->type},
                       {"channel_name", meeting->channelName()},
                       {"start_time", wireTime(meeting->startTime)},
                       {"host_user_id", host.uuid},
                       {"host_name", host.nickname},
                       {"host_avatar", host.avatar}};
}

Response detail(Request& request)
{
    return meetingDetail(request.backend, memberMeeting(request));
}

Response token(Request& request)
{
    auto& meeting = activeMeeting(request);
    // Asking for a token claims the seat for this session. A seat granted by the host's approval
    // has no session until then or until the first heartbeat.
    joinedSeat(meeting, request.userId()).sessionId = request.session().id;
    return meetingGrant(request.backend, meeting, request.userId());
}

Response join(Request& request)
{
    auto& backend = request.backend;
    auto& meeting = activeMeeting(request);
    const auto userId = request.userId();
    auto* seat = meeting.seat(userId);
    // Someone already joined passes even a full room. With a limit of 3 and three joined, one of
    // those three can join again, while a fourth is refused, and that before a request for
    // approval is recorded.
    if (seat == nullptr || !seat->isJoined())
        require(meeting.joinedCount() < meeting.maxParticipants, meetingRefusals::full);
    // The host and whoever the host invited come straight in; a removed member asks again like anyone.
    const bool welcome =
        seat != nullptr && (seat->role == "host" || seat->status == "invited" || seat->isJoined());
    if (meeting.approvalRequired && !welcome) {
        // The request is kept and pushed once, however often the client repeats the join; the
        // caller gets no seat or grant yet.
        if (!meeting.requests.contains(userId)) {
            meeting.requests.append(userId);
            backend.push(meeting.hostId, "meeting_join_request",
                         {{"meeting_id", meeting.id},
                          {"chat_id", meeting.chatId},
                          {"request_user_id", userId},
                          {"request_name", request.user().nickname}});
        }
        return QJsonObject{{"meeting_id", meeting.id}, {"approval_required", true}};
    }
    seatInRoom(backend, meeting, userId, request.session().id);
    return meetingGrant(backend, meeting, userId);
}

Response heartbeat(Request& request)
{
    // A lease that lapsed is vacated before this beat is counted, also when the beat is late.
    vacateLapsedSeats(request.backend);
    // Looked up after the sweep, so a late beat finds its seat vacated and is refused with
    // notJoined; the client has to join again.
    auto& meeting = activeMeeting(request);
    auto& seat = joinedSeat(meeting, request.userId());
    seat.seenAt = now();
    seat.sessionId = request.session().id;
    return QJsonObject{{"meeting_id", meeting.id}};
}

Response leave(Request& request)
{
    auto& backend = request.backend;
    auto& meeting = activeMeeting(request);
    const auto userId = request.userId();
    // Done before the seat is looked at, so leaving also withdraws a request that still waits for
    // approval.
    meeting.requests.removeAll(userId);
    auto* seat = meeting.seat(userId);
    if (seat == nullptr || !seat->isJoined())
        return QJsonObject{{"meeting_id", meeting.id}};
    // A host who leaves ends the meeting for everyone; the host's role is handed on first to keep it.
    leaveSeat(backend, meeting, *seat);
    // leaveSeat can end the meeting, so the flag is read afresh and the reason passed on.
    if (!meeting.active)
        return QJsonObject{{"meeting_id", meeting.id}, {"end_reason", meeting.endReason}};
    return QJsonObject{{"meeting_id", meeting.id}};
}

Response end(Request& request)
{
    auto& meeting = hostedMeeting(request);
    finishMeeting(request.backend, meeting, "host_ended");
    return QJsonObject{{"meeting_id", meeting.id}, {"end_reason", meeting.endReason}};
}

/// For a person without a phone: starts a meeting in a group, hosted by one of its members.
Response startFromConsole(Request& request)
{
    auto& backend = request.backend;
    if (request.param("key") != backend.state<Meetings>().consoleKey)
        return Response::raw(404, "Unknown key.\n");
    // The parameter is tried as a chat id, then as the name of a group. An id can find other kinds
    // of chat, hence the further test of kind below.
    auto* chat = backend.chats().find(request.param("chat"));
    if (chat == nullptr) {
        chat = findIf(backend.chats().all, [&](const Chat& candidate) {
            return candidate.kind == ChatKind::group && candidate.name == request.param("chat");
        });
    }
    const auto* host = findBy(backend.accounts().users, &User::username, request.param("username"));
    if (chat == nullptr || chat->kind != ChatKind::group || host == nullptr || !chat->findMember(host->uuid))
        return Response::raw(404, "No such group, or the host is not one of its members.\n");
    const auto type = request.query("type") == "voice" ? QStringLiteral("voice") : QStringLiteral("video");
    const auto& meeting = startMeeting(backend, chat->uuid, host->uuid,
                                       {.title = request.query("title").trimmed().left(meetingTitleLimit),
                                        .type = type,
                                        .approvalRequired = request.query("approval") == "1"});
    return Response::raw(200, QString("Meeting %1 runs in %2.\n").arg(meeting.id, chat->name).toUtf8());
}

/// The design group's meeting runs from the start, so that whoever signs in can join one.
void demoMeeting(Backend& backend)
{
    auto* team = findIf(backend.chats().all, [](const Chat& chat) { return chat.name == "设计小组"; });
    if (team == nullptr)
        return;
    startMeeting(backend, team->uuid, backend.accounts().named("zhangwei").uuid, "配色评审");
}

} // namespace

void watchMeetingLeases(Backend& backend)
{
    auto& meetings = backend.state<Meetings>();
    if (!meetings.leaseCheck) {
        meetings.leaseCheck = std::make_unique<QTimer>();
        meetings.leaseCheck->setInterval(1000);
        QObject::connect(meetings.leaseCheck.get(), &QTimer::timeout, &backend,
                         [&backend] { vacateLapsedSeats(backend); });
    }
    // Starting a running QTimer restarts its interval, so without this test seats taken in quick
    // succession could keep putting the check off.
    if (!meetings.leaseCheck->isActive())
        meetings.leaseCheck->start();
}

void addMeetingEndpoints(Routes& routes)
{
    routes.get("/meeting/active", active);
    routes.get("/meeting/detail", detail);
    routes.get("/meeting/token", token);
    routes.post("/meeting/join", join);
    routes.post("/meeting/heartbeat", heartbeat);
    routes.post("/meeting/leave", leave);
    routes.post("/meeting/end", end);
    routes.getAtRoot("/start-meeting/:key/:chat/:username", startFromConsole, Access::anyone);
    routes.demo(demoMeeting);
    routes.sessionEnd(vacateSeatsOf);
}

} // namespace jorvex::devserver
