/*
 * Manages who belongs to a group or channel, with which rank, and who is muted there. Handlers
 * that change another member go through subordinate, which lets a caller touch lower ranks alone;
 * groupOrChannel keeps direct chats out. Joining by id and by invitation meet in joinChat, and
 * leaving and removal meet in dropMember. Changes are pushed to the chat so that its clients can
 * refresh. Members are held by reference into the chat's list, so adding or erasing one can
 * invalidate references taken earlier.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex::devserver {
namespace {

Chat& groupOrChannel(Request& request)
{
    auto& chat = request.chat();
    require(chat.kind != ChatKind::direct);
    return chat;
}

/// A member of lower rank than the caller, who must be an admin.
Member& subordinate(Request& request, const QString& userId)
{
    auto& chat = groupOrChannel(request);
    const auto role = chat.admin(request.userId()).role;
    auto* target = chat.findMember(request.backend.accounts().user(userId).uuid);
    require(target, {404, "用户不存在"});
    // Strictly lower: an admin cannot act on another admin, and nobody can act on themselves, as
    // equal ranks fail the test.
    require(target->role < role, {403, "没有权限"});
    return *target;
}

QJsonObject muteJson(const Member& member)
{
    // A mute without an end carries the same end time as no mute at all, so clients have to look
    // at is_muted first.
    return {{"is_muted", member.isMutedNow()},
            {"mute_end_time", wireTime(member.isMutedNow() ? member.muteEndsAt : QDateTime())}};
}

Response members(Request& request)
{
    auto& backend = request.backend;
    const auto& chat = request.chat();
    const auto viewer = request.member();
    const auto keyword = request.query("keyword");
    // The owner, then the admins, then everyone else; within a rank by when they joined, which is the order
    // in which members are kept.
    QList<const Member*> ranked;
    for (const auto& member : chat.members)
        ranked.append(&member);
    // Comparing the pointers themselves gives joining order, as they all point into one contiguous
    // list; it also settles ties, which this sort would otherwise leave in no fixed order. The
    // list must stay unchanged while they are in use.
    std::ranges::sort(ranked, [](const Member* one, const Member* other) {
        return one->role != other->role ? one->role > other->role : one < other;
    });

    QJsonArray rows;
    for (const auto* pointer : ranked) {
        const auto& member = *pointer;
        const auto& user = backend.accounts().user(member.userId);
        const auto name = nameInChat(backend, chat, user.uuid);
        // Under member protection a plain member sees the admins and themselves; an admin sees
        // everybody.
        const bool shown =
            !chat.memberProtection || viewer.isAdmin() || member.isAdmin() || user.uuid == viewer.userId;
        // The newline keeps a match from running across the two names: with nickname Ann and
        // username bob, "nb" finds nothing. An empty keyword matches everyone, which is how the
        // plain list and the search share this handler.
        const bool matches = user.uuid == keyword ||
                             QString(name + '\n' + user.username).contains(keyword, Qt::CaseInsensitive);
        if (shown && matches)
            rows.append(merged(merged(user.summary(), muteJson(member)),
                               {{"nickname", name},
                                {"role", int(member.role)},
                                {"is_online", backend.sockets().isOnline(user.uuid)}}));
    }
    // Paged after filtering, so hidden members leave no gaps in a page.
    return request.page(rows);
}

Response joinChat(Request& request, Chat& chat)
{
    const auto userId = request.userId();
    QJsonObject answer{{"requires_approval", false},
                       {"chat_id", chat.uuid},
                       {"chat_name", chat.name},
                       {"chat_avatar", chat.avatar}};
    // A member gets the plain answer at once, with requires_approval false even where newcomers
    // need approval, and nothing is pushed.
    if (chat.findMember(userId))
        return answer;
    if (!chat.joinApproval) {
        chat.addMember(userId);
        announceChat(request.backend, chat, userId);
    } else if (!findBy(chat.joinRequests, &JoinRequest::userId, userId)) {
        chat.joinRequests.append({newId(), userId, now()});
    }
    request.backend.pushToChat(chat, "chat_update");
    answer["requires_approval"] = chat.joinApproval;
    return answer;
}

/// By its bare id only a public group or channel lets anybody in; any other asks for its invitation.
Response join(Request& request)
{
    auto& chat = groupOrChannel(request);
    require(chat.isPublic || chat.findMember(request.userId()), {403, "没有权限"});
    return joinChat(request, chat);
}

/// The way in for whoever holds the chat's invitation link or has scanned its QR code.
Response joinByInvitation(Request& request)
{
    // The invitation replaces the test for a public chat, but joinApproval still applies.
    return joinChat(request, request.backend.chats().invitedTo(request.param("token")));
}

Response previewInvitation(Request& request)
{
    const auto& chat = request.backend.chats().invitedTo(request.param("token"));
    return QJsonObject{{"name", chat.name},
                       {"joined", chat.findMember(request.userId()) != nullptr},
                       {"approval", chat.joinApproval}};
}

/// The member goes, by leaving or by removal, and with them their place in the group's meeting.
void dropMember(Request& request, QString userId, bool removed)
{
    auto& chat = request.chat();
    const auto event = removed ? QStringLiteral("removed_from_chat") : QStringLiteral("chat_left");
    leaveGroupMeeting(request.backend, chat.uuid, userId, removed);
    // userId has to be a copy: the callers pass the string inside the Member that is erased here,
    // and a reference to it would dangle.
    chat.members.removeIf([&](const Member& member) { return member.userId == userId; });
    request.backend.push(userId, event, {{"chat_id", chat.uuid}});
    request.backend.pushToChat(chat, "chat_update");
}

Response leave(Request& request)
{
    const auto& member = groupOrChannel(request).member(request.userId());
    require(member.role != Role::owner, {400, "群主不能退出，请先转让或解散"});
    dropMember(request, member.userId, false);
    return {};
}

Response removeMember(Request& request)
{
    dropMember(request, subordinate(request, request.param("user")).userId, true);
    return {};
}

Response addMembers(Request& request)
{
    auto& backend = request.backend;
    auto& chat = groupOrChannel(request);
    const auto& inviter = chat.member(request.userId());
    require(inviter.isAdmin() || (chat.kind == ChatKind::group && chat.canAddMembers), {403, "没有权限"});
    const auto ids = request.texts("user_ids");
    require(!ids.isEmpty() && ids.size() <= 500);
    QStringList invited;
    for (const auto& id : ids) {
        const auto& uuid = backend.accounts().user(id).uuid;
        // Members and repeats drop out here. For ids A, A and B with B already a member, invited
        // holds just A.
        if (!chat.findMember(uuid) && !invited.contains(uuid))
            invited.append(uuid);
    }
    // What a member brings into a group that needs approval waits for its admins.
    if (chat.joinApproval && !inviter.isAdmin()) {
        for (const auto& uuid : invited) {
            if (!findBy(chat.joinRequests, &JoinRequest::userId, uuid))
                chat.joinRequests.append({newId(), uuid, now()});
        }
        backend.pushToChat(chat, "chat_update");
        return QJsonObject{{"requires_approval", true}, {"added", 0}};
    }
    QStringList names;
    for (const auto& uuid : invited) {
        // Someone added directly may have been waiting for approval; a request left behind would
        // offer the admins a person who is already in.
        chat.joinRequests.removeIf([&](const JoinRequest& asked) { return asked.userId == uuid; });
        // This may move the member list, so inviter is not read from here on and names are looked
        // up by id.
        chat.addMember(uuid);
        announceChat(backend, chat, uuid);
        names.append(nameInChat(backend, chat, uuid));
    }
    if (!invited.isEmpty()) {
        // Written as a real back end writes it, which the clients translate: a name, or a count.
        const auto invitees =
            names.size() == 1 ? names.first() + " " : QString("%1 位成员").arg(names.size());
        postSystemMessage(backend, chat, request.userId(),
                          nameInChat(backend, chat, request.userId()) + " 邀请 " + invitees + "加入了群组");
        backend.pushToChat(chat, "chat_update");
    }
    return QJsonObject{{"requires_approval", false}, {"added", int(invited.size())}};
}

/// The request's scale: 1 makes an admin, 0 a plain member. Records answer with Role's numbers.
Response setRole(Request& request)
{
    auto& chat = groupOrChannel(request);
    // subordinate alone would let an admin promote plain members, so ownership is tested first.
    require(chat.member(request.userId()).role == Role::owner, {403, "没有权限"});
    auto& target = subordinate(request, request.param("user"));
    // The default of -1 makes a missing role fail the check below instead of passing for 0.
    const auto wanted = request.integer("role", -1);
    require(wanted == 0 || wanted == 1, {400, "无效的角色"});
    const auto role = wanted == 1 ? Role::admin : Role::member;
    // std::exchange returns the old role, so repeating a request pushes nothing.
    if (std::exchange(target.role, role) != role) {
        if (role == Role::admin)
            target.muted = false;
        request.backend.pushToChat(chat, "chat_update");
    }
    return QJsonObject{{"user_id", target.userId}, {"role", int(target.role)}};
}

Response transferOwner(Request& request)
{
    require(request.member().role == Role::owner, {403, "没有权限"});
    auto& heir = subordinate(request, request.requiredText("user_id"));
    heir.role = Role::owner;
    heir.muted = false;
    // Comes last, since subordinate needs the caller to be the owner still. The former owner ends
    // as a plain member, not as an admin.
    request.member().role = Role::member;
    request.backend.pushToChat(request.chat(), "chat_owner_transferred", {{"user_id", heir.userId}});
    return {};
}

Response setMyNickname(Request& request)
{
    groupOrChannel(request).member(request.userId()).nickname = request.text("nickname").trimmed();
    request.backend.pushToChat(request.chat(), "chat_update");
    return {};
}

Response muteStatus(Request& request)
{
    request.member();
    const auto* member = request.chat().findMember(request.query("user_id"));
    // For someone outside the chat the answer is built from a default Member instead of a refusal.
    return muteJson(member ? *member : Member());
}

QString durationText(qint64 minutes)
{
    constexpr int hour = 60, day = 24 * hour;
    // Zero means no end and has to be caught first, because it divides evenly by a day. Otherwise
    // the largest unit that fits exactly is used: 2880 gives 2天, 120 gives 2小时, and 90 stays 90分钟.
    if (minutes == 0)
        return "永久";
    if (minutes % day == 0)
        return QString("%1天").arg(minutes / day);
    return minutes % hour == 0 ? QString("%1小时").arg(minutes / hour) : QString("%1分钟").arg(minutes);
}

void announceMute(Request& request, const Member& target, const QString& action)
{
    auto& backend = request.backend;
    auto& chat = request.chat();
    backend.pushToChat(chat, "member_mute_status_changed",
                       merged(muteJson(target), {{"user_id", target.userId}}));
    postSystemMessage(backend, chat, request.userId(),
                      QString("%1 已被 %2 %3")
                          .arg(nameInChat(backend, chat, target.userId),
                               nameInChat(backend, chat, request.userId()), action));
}

Response mute(Request& request)
{
    auto& target = subordinate(request, request.requiredText("user_id"));
    const auto minutes = request.integer("duration");
    require(minutes >= 0 && minutes <= std::numeric_limits<int>::max());
    target.muted = true;
    // A duration of 90 ends 5400 seconds from now; 0 stores an invalid date, which stands for no
    // end. A new mute replaces the end of an earlier one.
    target.muteEndsAt = minutes > 0 ? now().addSecs(minutes * 60) : QDateTime();
    announceMute(request, target, "禁言 " + durationText(minutes));
    return {};
}

Response unmute(Request& request)
{
    auto& target = subordinate(request, request.requiredText("user_id"));
    if (std::exchange(target.muted, false))
        announceMute(request, target, "解除禁言");
    return {};
}

} // namespace

void addMemberEndpoints(Routes& routes)
{
    routes.get("/chat/:chat/members", members);
    routes.get("/chat/:chat/members/search", members);
    routes.post("/chat/:chat/members", addMembers);
    routes.remove("/chat/:chat/members/:user", removeMember);
    routes.put("/chat/:chat/members/:user/role", setRole);
    routes.post("/chat/:chat/join", join);
    // The token is the chat's own invitation, never its id.
    routes.get("/chat/invite/:token/preview", previewInvitation);
    routes.post("/chat/invite/:token/join", joinByInvitation);
    routes.post("/chat/:chat/leave", leave);
    routes.post("/chat/:chat/transfer-owner", transferOwner);
    routes.put("/chat/:chat/my-nickname", setMyNickname);
    routes.get("/chat/:chat/mute-status", muteStatus);
    routes.post("/chat/:chat/mute", mute);
    routes.post("/chat/:chat/unmute", unmute);
}

} // namespace jorvex::devserver
