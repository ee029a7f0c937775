#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"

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
    require(target->role < role, {403, "没有权限"});
    return *target;
}

QJsonObject muteJson(const Member& member)
{
    return {{"is_muted", member.isMutedNow()},
            {"mute_end_time", wireTime(member.isMutedNow() ? member.muteEndsAt : QDateTime())}};
}

Response members(Request& request)
{
    auto& backend = request.backend;
    const auto& chat = request.chat();
    const auto viewer = request.member();
    const auto keyword = request.query("keyword");
    auto ranked = chat.members;
    std::ranges::sort(ranked, std::greater(),
                      [](const Member& member) { return std::tie(member.role, member.userId); });

    QJsonArray rows;
    for (const auto& member : ranked) {
        const auto& user = backend.accounts().user(member.userId);
        const auto name = nameInChat(backend, chat, user.uuid);
        const bool shown =
            !chat.memberProtection || viewer.isAdmin() || member.isAdmin() || user.uuid == viewer.userId;
        const bool matches = user.uuid == keyword ||
                             QString(name + '\n' + user.username).contains(keyword, Qt::CaseInsensitive);
        if (shown && matches)
            rows.append(merged(merged(user.summary(), muteJson(member)),
                               {{"nickname", name},
                                {"role", int(member.role)},
                                {"is_online", backend.sockets().isOnline(user.uuid)}}));
    }
    return request.page(rows);
}

Response join(Request& request)
{
    auto& chat = groupOrChannel(request);
    const auto userId = request.userId();
    QJsonObject answer{{"requires_approval", false},
                       {"chat_id", chat.uuid},
                       {"chat_name", chat.name},
                       {"chat_avatar", chat.avatar}};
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

Response previewInvitation(Request& request)
{
    const auto& chat = groupOrChannel(request);
    return QJsonObject{{"name", chat.name},
                       {"joined", chat.findMember(request.userId()) != nullptr},
                       {"approval", chat.joinApproval}};
}

void dropMember(Request& request, QString userId, const QString& event)
{
    auto& chat = request.chat();
    chat.members.removeIf([&](const Member& member) { return member.userId == userId; });
    request.backend.push(userId, event, {{"chat_id", chat.uuid}});
    request.backend.pushToChat(chat, "chat_update");
}

Response leave(Request& request)
{
    const auto& member = groupOrChannel(request).member(request.userId());
    require(member.role != Role::owner, {400, "群主不能退出，请先转让或解散"});
    dropMember(request, member.userId, "chat_left");
    return {};
}

Response removeMember(Request& request)
{
    dropMember(request, subordinate(request, request.param("user")).userId, "removed_from_chat");
    return {};
}

Response transferOwner(Request& request)
{
    require(request.member().role == Role::owner, {403, "没有权限"});
    auto& heir = subordinate(request, request.requiredText("user_id"));
    heir.role = Role::owner;
    heir.muted = false;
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
    return muteJson(member ? *member : Member());
}

QString durationText(qint64 minutes)
{
    constexpr int hour = 60, day = 24 * hour;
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
    routes.remove("/chat/:chat/members/:user", removeMember);
    routes.post("/chat/:chat/join", join);
    // A group's id serves as its invite token.
    routes.get("/chat/invite/:chat/preview", previewInvitation);
    routes.post("/chat/invite/:chat/join", join);
    routes.post("/chat/:chat/leave", leave);
    routes.post("/chat/:chat/transfer-owner", transferOwner);
    routes.put("/chat/:chat/my-nickname", setMyNickname);
    routes.get("/chat/:chat/mute-status", muteStatus);
    routes.post("/chat/:chat/mute", mute);
    routes.post("/chat/:chat/unmute", unmute);
}

} // namespace jorvex::devserver
