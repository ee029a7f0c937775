/*
 * Turns the server's JSON into chat records and turns new chats and updates back into JSON. The
 * fromJson functions share the readers at the top, which settle what an unknown type or an
 * unusable time becomes, so the rest of the code can work with the typed fields. The methods of
 * Chat and ChatMember then derive from those fields what the user may do and which texts to show,
 * without asking the server.
 */
#include "core/services/api/Chat.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/services/api/WireFields.h"

namespace jorvex {

using namespace wire;

namespace {

// The cast does not check the range, so a number outside the enumerators passes through. A caller
// that needs a known role has to narrow the result, as ChatMember::fromJson does.
ChatRole readRole(const Json& value, ChatRole fallback)
{
    return ChatRole{smallInteger(value, static_cast<int>(fallback))};
}

} // namespace

ChatType chatTypeFromWire(qint64 number)
{
    for (const auto type : {ChatType::group, ChatType::channel}) {
        // Compared at 64 bits without narrowing the number first: 4294967298 would become 2, a
        // group, if it were cut to an int, but here it counts as a private chat.
        if (number == static_cast<int>(type))
            return type;
    }
    return ChatType::privateChat;
}

QDateTime parseOptionalServerDateTime(const Json& value)
{
    const auto time = Json(value.text().trimmed()).tryTime();
    // A zero time such as 0001-01-01T00:00:00Z parses well but has the year 1, so the year is what
    // tells it from a real time.
    return time && time->date().year() > 1 ? *time : QDateTime();
}

Chat Chat::fromJson(const Json& json)
{
    // The result is dropped; the call is there to insist on an object before fields are read.
    json.object();
    const auto createdAt = parseOptionalServerDateTime(json["created_at"]);
    // Designated initializers must follow the order of the members in the struct, and a member
    // left out here silently keeps its default. Absent permissions to send count as granted, while
    // those to add members or pin count as refused. A chat without a usable creation time gets the
    // current one, so createdAt is valid either way.
    return {
        .id = json["id"].text(),
        .uuid = json["uuid"].string(),
        .type = chatTypeFromWire(json["type"].integer()),
        .name = json["name"].string(),
        .avatar = mediaAddress(json["avatar"]),
        .description = json["description"].string(),
        .memberCount = smallInteger(json["member_count"]),
        .onlineCount = smallInteger(json["online_count"]),
        .myRole = readRole(json["my_role"], ChatRole::none),
        .pendingRequest = json["pending_request"].boolean(),
        .isSelf = json["is_self"].isTrue(),
        .isPublic = json["is_public"].boolean(),
        .inviteLink = json["invite_link"].string(),
        .username = json["username"].string(),
        .targetUserId = json["target_user_id"].string(),
        .emojiAvatar = json["emoji_avatar"].string(),
        .nicknameColor = json["nickname_color"].string(),
        .premiumType = json["premium_type"].string(),
        .canSendMessage = json["can_send_message"].boolean(true),
        .canSendMedia = json["can_send_media"].boolean(true),
        .canSendLinks = json["can_send_links"].boolean(true),
        .canAddMembers = json["can_add_members"].boolean(),
        .canPinMessages = json["can_pin_messages"].boolean(),
        .mayPinMessage = json["may_pin_message"].isTrue(),
        .myGroupNickname = json["my_group_nickname"].string(),
        .memberProtection = json["member_protection"].boolean(),
        .memberConnectionsDisabled = json["member_connections_disabled"].optBoolean(),
        .onlineCountHidden = json["online_count_hidden"].optBoolean(),
        .onlineCountVisible = json["online_count_visible"].tryBoolean().value_or(true),
        .joinApproval = json["join_approval"].boolean(),
        .createdAt = createdAt.isValid() ? createdAt : Clock::now(),
    };
}

bool Chat::containsLink(const QString& text)
{
    static const QRegularExpression link(R"((?:https?://|www\.)[^\s<>]+)",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
    return text.contains(link);
}

bool Chat::showsOnlineCount() const
{
    // A switch that the server does not offer counts as not hidden, which leaves the decision to
    // onlineCountVisible.
    return !onlineCountHidden.value_or(false) && onlineCountVisible;
}

bool Chat::canSetOnlineCount() const
{
    // Only the presence of the switch matters here, not its value: an owner whose count is hidden
    // must still be able to show it again.
    return type == ChatType::group && myRole == ChatRole::owner && onlineCountHidden.has_value();
}

std::optional<QString> Chat::outgoingRestriction(const QString& text, bool media) const
{
    // Relies on the order of the roles: none and member are restricted, admin and owner are not.
    // Private chats and channels never get a reason from here.
    if (type != ChatType::group || myRole >= ChatRole::admin)
        return std::nullopt;
    if (media && !canSendMedia)
        return pickText("该群已禁止成员发送图片、视频和文件", "該群已禁止成員傳送圖片、影片和檔案",
                        "Members cannot send photos, videos or files in this group.");
    if (!canSendLinks && containsLink(text))
        return pickText("该群已禁止成员发送链接", "該群已禁止成員傳送連結",
                        "Members cannot send links in this group.");
    return std::nullopt;
}

UserChat UserChat::fromJson(const Json& json)
{
    json.object();
    // Unlike a chat's createdAt, a missing lastMsgTime stays invalid and is not replaced by the
    // current time. The optional fields keep "not sent" apart from false and 0.
    return {
        .id = json["id"].text(),
        .chatId = json["chat_id"].text(),
        .targetId = json["target_id"].text(),
        .targetUuid = json["target_uuid"].text(),
        .lastMsgText = json["last_msg_text"].string(),
        .lastMsgSender = json["last_msg_sender"].string(),
        .lastMsgTime = parseOptionalServerDateTime(json["last_msg_time"]),
        .lastMsgType = json["last_msg_type"].optInteger(),
        .lastMsgSeq = json["last_msg_seq"].integer(),
        .unreadCount = smallInteger(json["unread_count"]),
        .isPinned = json["is_pinned"].boolean(),
        .isMuted = json["is_muted"].boolean(),
        .isSelf = json["is_self"].isTrue(),
        .pendingRequest = json["pending_request"].optBoolean(),
        .pendingRequestCount = json["pending_request_count"].optInteger(),
        .name = json["name"].string(),
        .avatar = mediaAddress(json["avatar"]),
        .type = chatTypeFromWire(json["type"].integer()),
        .memberCount = smallInteger(json["member_count"]),
        .emojiAvatar = json["emoji_avatar"].string(),
        .nicknameColor = json["nickname_color"].string(),
        .premiumType = json["premium_type"].string(),
    };
}

ChatMember ChatMember::fromJson(const Json& json)
{
    json.object();
    const auto role = readRole(json["role"], ChatRole::member);
    // The role is narrowed to the three that a listed member can have: 0 or an unknown 7 becomes a
    // plain member, so an unknown number cannot pass a `>= admin` test.
    return {
        .userId = json["user_id"].string(),
        .username = json["username"].string(),
        .nickname = json["nickname"].string(),
        .avatar = mediaAddress(json["avatar"]),
        .role = role == ChatRole::owner || role == ChatRole::admin ? role : ChatRole::member,
        .isOnline = json["is_online"].boolean(),
        .isMuted = json["is_muted"].boolean(),
        .muteEndTime = json["mute_end_time"].time(),
        .nicknameColor = json["nickname_color"].string(),
        .emojiAvatar = json["emoji_avatar"].string(),
        .premiumType = json["premium_type"].string(),
    };
}

QString ChatMember::displayName() const
{
    return nickname.isEmpty() ? username : nickname;
}

QString ChatMember::roleName() const
{
    if (role == ChatRole::owner)
        return localized("group_owner");
    if (role == ChatRole::admin)
        return localized("admin");
    return localized("member");
}

QString ChatMember::muteStatusText() const
{
    if (!isMuted)
        return {};
    // Has to come before the subtraction: msecsTo() gives 0 for an invalid time, and an endless
    // mute would read as 0 minutes.
    if (!muteEndTime.isValid())
        return pickText("永久禁言", "永久禁言", "Muted permanently");

    const Duration left(Clock::now().msecsTo(muteEndTime));
    // The end has passed although isMuted may still be set from the last answer, so the mute
    // counts as over.
    if (left < 0ms)
        return {};
    // The largest unit that fits is used and the division drops the rest: 47 hours show as 1 day,
    // and 90 minutes as 1 hour.
    if (left >= 24h)
        return pickText("禁言 %1 天", "禁言 %1 天", "Muted for %1 days").arg(left / 24h);
    if (left >= 1h)
        return pickText("禁言 %1 小时", "禁言 %1 小時", "Muted for %1 hours").arg(left / 1h);
    return pickText("禁言 %1 分钟", "禁言 %1 分鐘", "Muted for %1 minutes").arg(left / 1min);
}

MuteStatus MuteStatus::fromJson(const Json& json)
{
    json.object();
    // A missing or malformed end becomes an invalid time, which ChatMember treats as a mute
    // without end.
    return {json["is_muted"].boolean(), json["mute_end_time"].tryTime().value_or(QDateTime())};
}

QJsonObject NewChat::toJson() const
{
    // The type and the public flag are always sent, since they are plain values with defaults. The
    // optional fields go in only when set, and join_approval only for a group, whatever the struct
    // holds for other types.
    QJsonObject json{{"type", static_cast<int>(type)}, {"is_public", isPublic}};
    putIfSet(json, "name", name);
    putIfSet(json, "description", description);
    putIfSet(json, "member_ids", memberIds);
    putIfSet(json, "source_group_id", sourceGroupId);
    putIfSet(json, "avatar", avatar);
    if (type == ChatType::group)
        json.insert("join_approval", joinApproval);
    return json;
}

QJsonObject ChatUpdate::toJson() const
{
    // Starts empty, unlike a new chat, because a key that is present is a change. A switch set to
    // false must therefore stay distinct from one that is not set.
    QJsonObject json;
    putIfSet(json, "name", name);
    putIfSet(json, "description", description);
    putIfSet(json, "avatar", avatar);
    putIfSet(json, "username", username);
    putIfSet(json, "is_public", isPublic);
    putIfSet(json, "join_approval", joinApproval);
    putIfSet(json, "can_send_message", canSendMessage);
    putIfSet(json, "can_send_media", canSendMedia);
    putIfSet(json, "can_send_links", canSendLinks);
    putIfSet(json, "can_add_members", canAddMembers);
    putIfSet(json, "can_pin_messages", canPinMessages);
    putIfSet(json, "member_protection", memberProtection);
    putIfSet(json, "member_connections_disabled", memberConnectionsDisabled);
    putIfSet(json, "online_count_hidden", onlineCountHidden);
    return json;
}

} // namespace jorvex
