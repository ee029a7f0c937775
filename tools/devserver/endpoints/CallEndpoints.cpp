#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Calls.h"

namespace jorvex::devserver {

Call* Calls::find(qint64 id)
{
    const auto found = std::ranges::find(all, id, &Call::id);
    return found == all.end() ? nullptr : &*found;
}

Call* Calls::activeFor(const QString& userId)
{
    const auto found =
        std::ranges::find_if(all, [&](const Call& call) { return call.isActive() && call.hasParty(userId); });
    return found == all.end() ? nullptr : &*found;
}

namespace {

const Refusal unknownCall{404, QStringLiteral("通话不存在")};
const Refusal notYourCall{403, QStringLiteral("无权操作该通话")};
const Refusal callOver{404, QStringLiteral("通话已结束")};
const Refusal mediaUnavailable{503, QStringLiteral("音视频服务未启用")};
const Refusal peerBusy{486, QStringLiteral("对方忙线中，请稍后再试")};
const Refusal selfBusy{409, QStringLiteral("你正在通话中")};

/// The call that the request names, which the caller must take part in.
Call& partyCall(Request& request, qint64 id)
{
    auto* call = request.backend.state<Calls>().find(id);
    require(call != nullptr, unknownCall);
    require(call->hasParty(request.userId()), notYourCall);
    return *call;
}

Call& bodyCall(Request& request)
{
    require(request.has("call_id"));
    return partyCall(request, request.integer("call_id"));
}

/// What a party needs to enter the call's room: its credential, pin and the expiry of the credential.
QJsonObject credentials(Request& request, const Call& call)
{
    auto& rooms = request.backend.state<MediaRooms>();
    const auto expiry = now().toUTC().addSecs(rooms.tokenLifetime().count());
    const auto token = rooms.mintToken(expiry);
    return {{"call_id", call.id},
            {"channel_name", call.channelName()},
            {"user_sig", token},
            {"token", token},
            {"private_map_key", rooms.roomPin(call.room())},
            {"expires_at", expiry.toString(Qt::ISODateWithMs)},
            {"rtc_user_id", request.userId()},
            {"remote_rtc_user_id", call.peerOf(request.userId())}};
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, '0');
}

/// The line that the chat keeps for the call, as the call bubble reads it.
QString recordText(const Call& call)
{
    const QString kind = call.type == "video" ? "视频通话" : "语音通话";
    if (call.acceptedAt.isValid()) {
        const auto seconds = std::max<qint64>(0, call.acceptedAt.secsTo(call.endedAt));
        return kind + " 通话时长 " + twoDigits(seconds / 60) + ':' + twoDigits(seconds % 60);
    }
    if (call.endReason == "busy")
        return kind + " 对方忙";
    if (call.endReason == "decline")
        return kind + " 已拒绝";
    if (call.endReason == "cancelled" || call.endReason.startsWith("rtc_join_failed"))
        return kind + " 已取消";
    return kind + " 无应答";
}

/// Ends the call for good: its room closes, and the chat of the two gets the call's record.
void finish(Backend& backend, Call& call, const QString& reason)
{
    call.status = Call::Status::ended;
    call.endReason = reason;
    call.endedAt = now();
    backend.state<MediaRooms>().closeRoom(call.room());
    auto& chat = backend.chats().direct(call.callerId, call.calleeId);
    postMessage(
        backend, chat,
        {.senderId = call.callerId, .type = messageType::call, .content = {{"text", recordText(call)}}});
}

/// Ends the call for good without either party's asking, and tells both of them why.
void endForBoth(Backend& backend, Call& call, const QString& reason)
{
    const auto id = call.id;
    const QStringList parties{call.callerId, call.calleeId};
    finish(backend, call, reason);
    for (const auto& party : parties)
        backend.push(party, "call_ended", {{"call_id", id}, {"reason", reason}});
}

/// Ends every call that a party stopped holding, and tells both parties why. Runs every second while a
/// call is active, and before a heartbeat is counted.
void endLapsedCalls(Backend& backend)
{
    auto& calls = backend.state<Calls>();
    const auto moment = now();
    for (auto& call : calls.all) {
        if (!call.isActive())
            continue;
        const bool callerGone = call.callerSeenAt.secsTo(moment) > Calls::leaseSeconds;
        const bool calleeGone =
            call.status == Call::Status::accepted && call.calleeSeenAt.secsTo(moment) > Calls::leaseSeconds;
        if (!callerGone && !calleeGone)
            continue;
        endForBoth(backend, call, "rtc_session_lease_lost");
    }
    if (std::ranges::none_of(calls.all, &Call::isActive) && calls.leaseCheck)
        calls.leaseCheck->stop();
}

void watchLeases(Backend& backend)
{
    auto& calls = backend.state<Calls>();
    if (!calls.leaseCheck) {
        calls.leaseCheck = std::make_unique<QTimer>();
        calls.leaseCheck->setInterval(1000);
        QObject::connect(calls.leaseCheck.get(), &QTimer::timeout, &backend,
                         [&backend] { endLapsedCalls(backend); });
    }
    if (!calls.leaseCheck->isActive())
        calls.leaseCheck->start();
}

Response createCall(Request& request)
{
    auto& backend = request.backend;
    const auto calleeId = request.requiredText("target_user_id");
    const auto type = request.text("call_type", "voice");
    require(type == "voice" || type == "video");
    auto& callee = backend.accounts().user(calleeId);
    require(callee.uuid != request.userId());
    auto& rooms = backend.state<MediaRooms>();
    require(rooms.available(), mediaUnavailable);
    auto& calls = backend.state<Calls>();
    require(calls.activeFor(request.userId()) == nullptr, selfBusy);
    // Whoever blocked the caller is not rung; the caller is told as little as for a busy line.
    require(!backend.state<Blocks>().blocks(callee.uuid, request.userId()), peerBusy);
    require(calls.activeFor(callee.uuid) == nullptr, peerBusy);

    auto& call = calls.all.emplace_back(Call{.id = ++calls.lastId,
                                             .callerId = request.userId(),
                                             .calleeId = callee.uuid,
                                             .type = type,
                                             .callerSessionId = request.session().id,
                                             .createdAt = now(),
                                             .callerSeenAt = now()});
    const auto id = call.id;
    watchLeases(backend);
    // The room is made before either party can have reached the media server: the request to make it goes
    // out ahead of this reply. A media server that refuses ends the call.
    rooms.openRoom(call.room(), [&backend, id](bool ok) {
        auto* made = backend.state<Calls>().find(id);
        if (!ok && made != nullptr && made->isActive())
            endForBoth(backend, *made, "rtc_join_failed_service");
    });

    const auto& caller = request.user();
    backend.push(callee.uuid, "incoming_call",
                 {{"call_id", id},
                  {"channel_name", call.channelName()},
                  {"caller_id", caller.uuid},
                  {"caller_name", caller.nickname},
                  {"caller_avatar", caller.avatar},
                  {"call_type", type},
                  {"remote_rtc_user_id", caller.uuid}});
    return credentials(request, call);
}

Response acceptCall(Request& request)
{
    auto& call = bodyCall(request);
    require(call.calleeId == request.userId(), notYourCall);
    require(call.status == Call::Status::ringing, callOver);
    call.status = Call::Status::accepted;
    call.acceptedAt = now();
    call.calleeSeenAt = call.acceptedAt;
    call.answeredSessionId = request.session().id;
    request.backend.push(call.callerId, "call_accepted", {{"call_id", call.id}});
    request.backend.push(call.calleeId, "call_answered_elsewhere", {{"call_id", call.id}},
                         call.answeredSessionId);
    return credentials(request, call);
}

Response rejectCall(Request& request)
{
    auto& call = bodyCall(request);
    require(call.calleeId == request.userId(), notYourCall);
    require(call.status == Call::Status::ringing, callOver);
    const auto reason = request.text("reason", "decline").trimmed();
    finish(request.backend, call, reason.isEmpty() ? "decline" : reason);
    request.backend.push(call.callerId, "call_rejected", {{"call_id", call.id}, {"reason", call.endReason}});
    request.backend.push(call.calleeId, "call_ended", {{"call_id", call.id}, {"reason", call.endReason}},
                         request.session().id);
    return QJsonObject{};
}

/// Ends the call at the wish of a party's session: the other party and the party's own other devices hear
/// of it.
void hangUp(Backend& backend, Call& call, const Session& actor, const QString& reason)
{
    const bool ringing = call.status == Call::Status::ringing;
    const auto peerId = call.peerOf(actor.userId);
    if (call.status == Call::Status::accepted)
        backend.state<MediaRooms>().removeParticipant(call.room(), actor.userId);
    finish(backend, call, reason);
    // A caller who withdraws a ringing call cancels it; everything else ends it.
    const auto event = ringing && actor.userId == call.callerId ? "call_cancelled" : "call_ended";
    backend.push(peerId, event, {{"call_id", call.id}, {"reason", reason}});
    backend.push(actor.userId, "call_ended", {{"call_id", call.id}, {"reason", reason}}, actor.id);
}

Response endBy(Request& request, Call& call, const QString& reason)
{
    require(call.isActive(), callOver);
    hangUp(request.backend, call, request.session(), reason);
    return QJsonObject{};
}

/// A session that ends hangs up the call that it holds, as its client does when it signs out, where
/// otherwise the other side would hear of it only once the lease lapsed: a caller's ringing call is
/// cancelled, and a call in progress ends.
void hangUpCallOf(Backend& backend, const Session& session)
{
    auto* call = backend.state<Calls>().activeFor(session.userId);
    if (call == nullptr)
        return;
    if (session.userId == call->callerId && session.id == call->callerSessionId)
        hangUp(backend, *call, session, call->status == Call::Status::ringing ? "cancelled" : "hangup");
    else if (session.userId == call->calleeId && session.id == call->answeredSessionId)
        hangUp(backend, *call, session, "hangup");
}

Response endCall(Request& request)
{
    auto& call = bodyCall(request);
    const auto reason = request.text("reason", "hangup").trimmed();
    return endBy(request, call, reason.isEmpty() ? "hangup" : reason);
}

Response cancelCall(Request& request)
{
    bool numeric = false;
    const auto id = request.param("id").toLongLong(&numeric);
    require(numeric);
    auto& call = partyCall(request, id);
    require(call.callerId == request.userId(), notYourCall);
    const auto reason = request.query("reason").trimmed();
    return endBy(request, call, reason.isEmpty() ? "cancelled" : reason);
}

Response heartbeat(Request& request)
{
    // A lease that lapsed ends its call before this beat is counted, also when the beat is late.
    endLapsedCalls(request.backend);
    auto& call = bodyCall(request);
    require(call.isActive(), callOver);
    (request.userId() == call.callerId ? call.callerSeenAt : call.calleeSeenAt) = now();
    return QJsonObject{};
}

Response renewToken(Request& request)
{
    bool numeric = false;
    const auto id = request.query("call_id").toLongLong(&numeric);
    require(numeric);
    auto& call = partyCall(request, id);
    require(call.isActive(), callOver);
    require(request.query("channel_name").isEmpty() || request.query("channel_name") == call.channelName());
    return credentials(request, call);
}

} // namespace

void addCallEndpoints(Routes& routes)
{
    routes.post("/call/create", createCall);
    routes.post("/call/accept", acceptCall);
    routes.post("/call/reject", rejectCall);
    routes.post("/call/end", endCall);
    routes.post("/call/heartbeat", heartbeat);
    routes.get("/call/token", renewToken);
    routes.remove("/call/:id", cancelCall);
    routes.sessionEnd(hangUpCallOf);
}

} // namespace jorvex::devserver
