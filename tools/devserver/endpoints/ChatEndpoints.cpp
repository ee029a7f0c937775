/*
 * Serves the requests that create, show, change and dissolve chats on the development server. The
 * handlers work directly on the Chat objects held by the backend, and pushes then tell the people
 * concerned. Opening a direct chat, with a peer or with oneself, runs through one function, which
 * creation also uses for the direct type. Checks come before writes, because nothing here undoes a
 * change once it is made.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

Response detail(Request& request)
{
    const auto& chat = request.chat();
    // Only a public group or channel can be looked at before joining. Ids are short and counted, so any
    // other chat would be shown to whoever walks them; an invitation shows its own preview.
    if (chat.kind == ChatKind::direct || !chat.isPublic)
        request.member();
    return chatJson(request.backend, chat, request.userId());
}

Response openDirect(Request& request, const QString& peerId)
{
    auto& chats = request.backend.chats();
    const auto userId = request.userId();
    // Asked before direct() below, after which a new chat could no longer be told from an old one.
    const bool isNew = !chats.findDirect(userId, peerId);
    // A group that disables member connections stops ordinary members from starting a new chat out
    // of it. Its admins pass, and so does anyone whose chat with this peer already exists.
    if (isNew && request.has("source_group_id")) {
        auto& group = chats.chat(request.text("source_group_id"));
        require(group.member(userId).isAdmin() || !group.memberConnectionsDisabled, {403, "没有权限"});
    }
    auto& chat = chats.direct(userId, peerId);
    // Only the requester's own entry becomes visible again; the peer's hidden flag stays as it
    // was.
    chat.member(userId).hidden = false;
    if (isNew && peerId != userId)
        announceChat(request.backend, chat, peerId);
    return merged(chatJson(request.backend, chat, userId), {{"chat_id", chat.uuid}});
}

Response create(Request& request)
{
    auto& backend = request.backend;
    const auto type = request.integer("type");
    // The range is checked before the number is cast to ChatKind below.
    require(type >= int(ChatKind::direct) && type <= int(ChatKind::channel));
    QStringList invited;
    for (const auto& id : request.texts("member_ids"))
        invited.append(backend.accounts().user(id).uuid);
    // A direct chat needs exactly one invited id; name, avatar, description and the flags are not
    // read for it.
    if (ChatKind(type) == ChatKind::direct) {
        require(invited.size() == 1);
        return openDirect(request, invited.first());
    }

    const auto avatar = request.text("avatar");
    const auto description = request.text("description");
    const bool isPublic = request.flag("is_public");
    const bool joinApproval = request.flag("join_approval");
    // The name is read as an argument, so before add() runs: a refusal there leaves no half-made
    // chat behind.
    auto& chat = backend.chats().add(ChatKind(type), request.requiredText("name").trimmed());
    std::tie(chat.avatar, chat.description, chat.isPublic, chat.joinApproval) =
        std::tie(avatar, description, isPublic, joinApproval);
    chat.addMember(request.userId(), Role::owner);
    for (const auto& id : invited)
        chat.addMember(id);
    for (const auto& id : chat.memberIds())
        announceChat(backend, chat, id);
    postSystemMessage(backend, chat, request.userId(),
                      request.user().nickname +
                          (chat.kind == ChatKind::group ? " 创建了群聊" : " 创建了频道"));
    return chatJson(backend, chat, request.userId());
}

Response openSelf(Request& request)
{
    return openDirect(request, request.userId());
}

/// The self chat as a target for forwarding.
Response selfTarget(Request& request)
{
    // Going through openSelf means that this GET also clears the hidden flag of the self chat.
    const auto chat = openSelf(request).data();
    return QJsonObject{{"chat_id", chat["uuid"]}, {"name", chat["name"]}, {"avatar", chat["avatar"]},
                       {"type", chat["type"]},    {"is_self", true},      {"target_uuid", request.userId()}};
}

Response update(Request& request)
{
    static const std::pair<const char*, QString Chat::*> texts[] = {
        {"name", &Chat::name},
        {"description", &Chat::description},
        {"avatar", &Chat::avatar},
        {"username", &Chat::username},
    };
    auto& chat = request.chat();
    const auto role = chat.admin(request.userId()).role;
    // In a group the owner alone decides who comes in and who may see whom.
    static const std::pair<const char*, bool Chat::*> ownerSwitches[] = {
        {"online_count_hidden", &Chat::onlineCountHidden},
        {"member_connections_disabled", &Chat::memberConnectionsDisabled},
        {"join_approval", &Chat::joinApproval},
    };
    for (const auto& [key, field] : ownerSwitches) {
        // A switch sent with its present value is no change, so an admin may send all settings
        // back. With join_approval already true, sending true passes, while sending false in a
        // group needs the owner.
        const bool changes = request.has(key) && request.flag(key) != chat.*field;
        const bool ownersOnly = chat.kind == ChatKind::group || QString(key) != "join_approval";
        require(role == Role::owner || !changes || !ownersOnly, {403, "没有权限"});
    }

    // Read into a blank chat first, so that a refusal changes nothing.
    Chat wanted;
    // A key that is absent falls back to the present value, so a partial update keeps the rest. A
    // name of spaces alone is trimmed to nothing and refused below.
    for (const auto& [key, field] : texts)
        wanted.*field = request.text(key, chat.*field).trimmed();
    for (const auto& [key, field] : chatSwitches)
        wanted.*field = request.flag(key, chat.*field);
    require(!wanted.name.isEmpty());
    require(wanted.name.size() <= 64, {400, "名称不能超过64个字符"});
    require(wanted.description.size() <= 255, {400, "简介不能超过255个字符"});
    static const QRegularExpression publicId("^[A-Za-z][A-Za-z0-9_]{4,31}$");
    // The pattern takes one letter plus 4 to 31 more characters, hence 5 to 32 in all. An
    // unchanged username is not matched again.
    require(wanted.username.isEmpty() || wanted.username == chat.username ||
                publicId.match(wanted.username).hasMatch(),
            {400, "公开号需以字母开头，5-32位字母、数字或下划线"});
    // Many chats may have no username, so a holder found for an empty one means nothing; the check
    // below tests for emptiness first.
    const auto* holder = findBy(request.backend.chats().all, &Chat::username, wanted.username);
    require(wanted.username.isEmpty() || !holder || holder == &chat, {400, "该用户名已被使用"});

    bool switched = false;
    for (const auto& [key, field] : texts)
        chat.*field = wanted.*field;
    // exchange() returns the old value, so going from false to true compares false with true and
    // sets switched.
    for (const auto& [key, field] : chatSwitches)
        switched |= std::exchange(chat.*field, wanted.*field) != wanted.*field;
    if (switched)
        request.backend.pushToChat(chat, "chat_permissions_updated");
    request.backend.pushToChat(chat, "chat_update");
    return chatJson(request.backend, chat, request.userId());
}

Response dissolve(Request& request)
{
    const auto& chat = request.chat();
    require(request.member().role == Role::owner, {403, "没有权限"});
    // Pushed while the chat still exists, since the push needs it. The id is then copied into the
    // lambda, because chat refers to the very element being removed.
    request.backend.pushToChat(chat, "chat_dissolved");
    request.backend.chats().all.remove_if([id = chat.id](const Chat& other) { return other.id == id; });
    return {};
}

} // namespace

void addChatEndpoints(Routes& routes)
{
    routes.post("/chat/create", create);
    routes.post("/chat/self", openSelf);
    routes.get("/chat/self/target", selfTarget);
    routes.get("/chat/:chat", detail);
    routes.put("/chat/:chat", update);
    routes.remove("/chat/:chat", dissolve);
}

} // namespace jorvex::devserver
