/*
 * Searches users and chats with one keyword and returns both kinds in a single list, told apart by
 * "type". Users are matched by whole identifiers and their privacy choices, chats by visibility
 * and also by part of the name. Users are gathered first and share the limit on hits with the
 * chats.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Privacy.h"

namespace jorvex::devserver {
namespace {

/// The digits of a phone number, without a leading country code of China.
QString phoneDigits(const QString& text)
{
    // "+86 138-0000-0000" gives 13 digits that start with 86, so it is cut to "13800000000". A
    // character other than a digit, plus, hyphen or space makes the whole result empty, which
    // callers read as "not a phone number".
    QString digits;
    for (const auto character : text) {
        if (character.isDigit())
            digits += character;
        else if (character != '+' && character != '-' && character != ' ')
            return {};
    }
    if (digits.size() == 13 && digits.startsWith("86"))
        digits.remove(0, 2);
    return digits;
}

/// A user is found only by the whole of an id, a username or a phone number, and only by what their
/// privacy choices allow.
bool findsUser(const Request& request, const User& user, const QString& keyword)
{
    // A uuid or username matches without a look at the privacy choices, which cover only the short
    // id and the phone.
    if (user.uuid == keyword || user.username.compare(keyword, Qt::CaseInsensitive) == 0)
        return true;
    const auto choices = request.backend.state<Privacy>().of(user.uuid);
    // A keyword equal to the short id is settled here; it is not tried as a phone number
    // afterwards.
    if (user.shortId == keyword)
        return choices.allowShortIdSearch;
    const auto digits = phoneDigits(keyword);
    // Without the test for empty digits, a keyword that is no phone number would match each user
    // who has no phone, since both sides would be empty.
    return !digits.isEmpty() && digits == phoneDigits(user.phone) && choices.allowPhoneSearch;
}

QJsonObject userHit(const User& user)
{
    return {{"id", user.uuid},
            {"type", "user"},
            {"name", user.nickname},
            {"nickname", user.nickname},
            {"username", orNull(user.username)},
            {"avatar", orNull(user.avatar)},
            {"bio", orNull(user.bio)},
            {"nickname_color", orNull(user.nicknameColor)},
            {"emoji_avatar", orNull(user.emojiAvatar)},
            {"premium_type", orNull(user.premiumType)}};
}

/// A public group or channel, or one the caller belongs to, by its id, its username or a part of its name.
bool findsChat(const Chat& chat, const QString& viewerId, const QString& keyword)
{
    // Direct chats are never found, not even by their own members.
    if (chat.kind == ChatKind::direct || !(chat.isPublic || chat.findMember(viewerId)))
        return false;
    return chat.uuid == keyword ||
           (!chat.username.isEmpty() && chat.username.compare(keyword, Qt::CaseInsensitive) == 0) ||
           chat.name.contains(keyword, Qt::CaseInsensitive);
}

QJsonObject chatHit(const Chat& chat, const QString& viewerId)
{
    return {{"id", chat.uuid},
            {"type", chat.kind == ChatKind::group ? "group" : "channel"},
            {"name", chat.name},
            {"username", orNull(chat.username)},
            {"avatar", orNull(chat.avatar)},
            {"bio", orNull(chat.description)},
            {"member_count", chat.members.size()},
            {"is_member", chat.findMember(viewerId) != nullptr}};
}

constexpr int hitLimit = 50;

Response searchAll(Request& request)
{
    // " @anna " is searched as "anna"; a lone "@" ends up empty and gets an empty list, as an
    // empty keyword would otherwise be contained in every chat name.
    auto keyword = request.query("keyword").trimmed();
    if (keyword.startsWith('@'))
        keyword.remove(0, 1);
    const auto type = request.query("type").isEmpty() ? QString("all") : request.query("type");
    QJsonArray hits;
    if (keyword.isEmpty())
        return QJsonObject{{"list", hits}};
    if (type == "all" || type == "user") {
        for (const auto& user : request.backend.accounts().users) {
            // The caller is left out of the hits. Once 50 users are found, no chat can be added
            // under "all".
            if (hits.size() < hitLimit && user.uuid != request.userId() && findsUser(request, user, keyword))
                hits.append(userHit(user));
        }
    }
    if (type == "all" || type == "group" || type == "channel") {
        for (const auto& chat : request.backend.chats().all) {
            // For "channel" both comparisons are false on a channel and so agree. They agree on a
            // direct chat too, which findsChat then turns down.
            const bool wanted = type == "all" || (type == "group") == (chat.kind == ChatKind::group);
            if (hits.size() < hitLimit && wanted && findsChat(chat, request.userId(), keyword))
                hits.append(chatHit(chat, request.userId()));
        }
    }
    return QJsonObject{{"list", hits}};
}

} // namespace

void addSearchEndpoints(Routes& routes)
{
    routes.get("/user/search-all", searchAll);
}

} // namespace jorvex::devserver
