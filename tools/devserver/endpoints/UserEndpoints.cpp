#include "tools/devserver/Credentials.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Privacy.h"

namespace jorvex::devserver {
namespace {

constexpr qsizetype longestNickname = 100;
constexpr qsizetype longestBio = 500;
/// An emoji with its modifiers and joiners; a family of four is eleven.
constexpr qsizetype longestEmojiStatus = 16;

/// Limits count code points, so an emoji made of several counts as several.
qsizetype codePoints(const QString& text)
{
    return text.toUcs4().size();
}

Response me(Request& request)
{
    return request.user().ownJson();
}

Response updateMe(Request& request)
{
    auto& user = request.user();
    auto changed = user;
    const std::pair<const char*, QString User::*> fields[] = {
        {"nickname", &User::nickname},
        {"username", &User::username},
        {"avatar", &User::avatar},
        {"bio", &User::bio},
        {"emoji_avatar", &User::emojiAvatar},
        {"nickname_color", &User::nicknameColor},
    };
    for (const auto& [key, field] : fields)
        changed.*field = request.text(key, user.*field).trimmed();
    require(!changed.nickname.isEmpty(), {400, "昵称不能为空"});
    require(codePoints(changed.nickname) <= longestNickname, {400, "昵称最多100个字符"});
    require(codePoints(changed.bio) <= longestBio, {400, "个性签名最多500个字符"});
    // A status is an emoji: neither a sticker's token nor a text.
    require(codePoints(changed.emojiAvatar) <= longestEmojiStatus && !changed.emojiAvatar.startsWith("__"),
            {400, "无效的表情状态"});
    // Only a picture that this server stored, or none.
    require(changed.avatar.isEmpty() || changed.avatar == user.avatar ||
                changed.avatar.startsWith("/uploads/avatars/"),
            {400, "无效的头像"});
    const auto problem = usernameProblem(request.backend, changed.username, &user);
    require(problem.isEmpty(), {400, problem});

    user = changed;
    request.backend.push(user.uuid, "profile_updated", {}, request.session().id);
    // Empty texts and not nulls, so that others learn of what was removed.
    const QJsonObject removable{{"emoji_avatar", user.emojiAvatar}, {"nickname_color", user.nicknameColor}};
    request.backend.pushToEveryone("user_profile", merged(user.summary(), removable), user.uuid);
    return user.ownJson();
}

/// Whether the owner's choice lets the viewer see something of theirs.
bool lets(const Request& request, const QString& visibility, const User& owner)
{
    const auto& viewer = request.userId();
    return viewer == owner.uuid || visibility == "everyone" ||
           (visibility == "contacts" && request.backend.state<Contacts>().has(owner.uuid, viewer));
}

/// The phone number and the last time online only for whom the user's privacy choices let see them.
Response profile(Request& request)
{
    const auto& user = request.backend.accounts().user(request.param("user"));
    const auto choices = request.backend.state<Privacy>().of(user.uuid);
    const bool showsPresence = lets(request, choices.lastSeenVisibility, user);
    const bool online = showsPresence && request.backend.sockets().isOnline(user.uuid);
    auto json = merged(user.publicJson(online), {{"is_online", online}});
    if (!showsPresence)
        json.remove("last_seen");
    if (!user.phone.isEmpty() && lets(request, choices.phoneVisibility, user))
        json.insert("phone", user.phone);
    return json;
}

/// The groups and channels that the caller and the user both belong to.
Response commonGroups(Request& request)
{
    const auto& other = request.backend.accounts().user(request.param("user"));
    QJsonArray groups;
    for (const auto& chat : request.backend.chats().all) {
        if (chat.kind == ChatKind::direct || chat.findMember(request.userId()) == nullptr ||
            chat.findMember(other.uuid) == nullptr)
            continue;
        groups.append(QJsonObject{{"id", chat.uuid},
                                  {"name", chat.name},
                                  {"avatar", chat.avatar},
                                  {"type", int(chat.kind)},
                                  {"member_count", chat.members.size()}});
    }
    return QJsonObject{{"groups", groups}};
}

} // namespace

void addUserEndpoints(Routes& routes)
{
    routes.get("/user/me", me);
    routes.put("/user/me", updateMe);
    routes.get("/user/:user", profile);
    routes.get("/user/:user/common-groups", commonGroups);
}

} // namespace jorvex::devserver
