/*
 * Converts contacts between server JSON, stored users and the form used in memory, and applies
 * partial updates to them. The displayed name is kept apart from its sources, nickname and remark,
 * so setRemark() and applyProfile() have to keep the three in step. stableKey() identifies a
 * contact, also in storage.
 */
#include "domain/contacts/book/ContactItem.h"

#include "core/network/ApiConfig.h"
#include "core/utils/Text.h"

namespace jorvex {

ContactItem ContactItem::fromJson(const Json& json)
{
    json.object();
    return {
        .id = json["id"].text(),
        .uuid = json["uuid"].text(),
        .name = json["name"].orElse(json["nickname"]).string(),
        .nickname = json["nickname"].text(),
        .remark = json["remark"].text(),
        .username = json["username"].string(),
        .avatar = ApiConfig::getMediaUrl(json["avatar"].string()),
        .phone = json["phone"].string(),
        .bio = json["bio"].string(),
        .isOnline = json["is_online"].boolean(),
        .lastSeen = json["last_seen"].time(),
        .emojiAvatar = json["emoji_avatar"].string(),
        .nicknameColor = json["nickname_color"].string(),
        .premiumType = json["premium_type"].string(),
    };
}

ContactItem ContactItem::fromStored(const UserModel& user)
{
    // A stored user has one id, which fills both fields here. toStored() writes the displayed name
    // as the nickname, so the name survives a round trip, but remark and nickname come back empty.
    return {
        .id = user.id,
        .uuid = user.id,
        .name = user.nickname.isEmpty() ? user.username : user.nickname,
        .username = user.username,
        .avatar = user.avatar,
        .phone = user.phone,
        .bio = user.bio,
        .isOnline = user.isOnline,
        .lastSeen = user.lastSeen,
        .emojiAvatar = user.emojiAvatar,
        .nicknameColor = user.nicknameColor,
        .premiumType = user.premiumType,
    };
}

UserModel ContactItem::toStored(const QDateTime& now) const
{
    return {
        .id = stableKey(),
        .username = username,
        .nickname = name,
        .nicknameColor = nicknameColor,
        .avatar = avatar,
        .emojiAvatar = emojiAvatar,
        .bio = bio,
        .phone = phone,
        .premiumType = premiumType,
        .lastSeen = lastSeen,
        .isOnline = isOnline,
        .isContact = true,
        .createdAt = now,
        .updatedAt = now,
    };
}

QString ContactItem::stableKey() const
{
    const auto key = uuid.trimmed();
    return key.isEmpty() ? id : key;
}

QString ContactItem::searchText() const
{
    QStringList texts;
    for (const auto& text : {name, nickname, remark, username, phone, bio})
        texts.append(text.trimmed().toLower());
    // Blank fields are removed so that the join leaves no double spaces. A query can match across
    // neighbouring fields.
    texts.removeAll(QString());
    return texts.join(' ');
}

bool ContactItem::matchesQuery(const QString& query) const
{
    const auto wanted = query.trimmed().toLower();
    // "@bo" finds the username "bob". A lone "@" is left to the plain text search, since the empty
    // rest would match every username.
    const bool namesUser = wanted.size() > 1 && wanted.startsWith('@');
    return wanted.isEmpty() || (namesUser && username.toLower().contains(wanted.mid(1))) ||
           searchText().contains(wanted);
}

void ContactItem::setRemark(const QString& text)
{
    // Must run before the remark is replaced: if there was one, the name still shows it. Clearing
    // "Boss" for a user "bob" without a nickname gives "bob"; with no earlier remark the name
    // stays as it is.
    name = firstNonBlank({text, nickname, remark.isEmpty() ? QString() : username, name});
    remark = text;
}

void ContactItem::applyPresence(const UserPresence& presence)
{
    isOnline = presence.isOnline;
    // Going online clears the time. Going offline without a valid time keeps the one already held.
    if (isOnline)
        lastSeen = {};
    else if (presence.lastSeen.isValid())
        lastSeen = presence.lastSeen;
}

void ContactItem::applyProfile(const Json& frame)
{
    const auto ownName = frame["nickname"].orElse(frame["name"]);
    nickname = ownName.text(nickname);
    // A remark takes precedence over the user's own name, so then only the nickname changes.
    if (remark.isEmpty() && !ownName.text().isEmpty())
        name = nickname;
    if (!frame["avatar"].isNull())
        avatar = ApiConfig::getMediaUrl(frame["avatar"].text());
    // The held value is passed as the fallback, so that a frame with only some of the fields
    // leaves the others alone.
    username = frame["username"].text(username);
    bio = frame["bio"].text(bio);
    nicknameColor = frame["nickname_color"].text(nicknameColor);
    emojiAvatar = frame["emoji_avatar"].text(emojiAvatar);
    premiumType = frame["premium_type"].text(premiumType);
}

} // namespace jorvex
