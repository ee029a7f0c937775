#include "tools/devserver/model/Accounts.h"

#include "tools/devserver/http/Http.h"
#include "tools/devserver/model/Values.h"

#include <QPasswordDigestor>

namespace jorvex::devserver {
namespace {

constexpr int tokenLifetimeDays = 7;
constexpr int tokensPerSession = 16;
constexpr int firstShortId = 100'000;

QString digest(const QString& password, const QString& salt)
{
    constexpr int rounds = 100; // Few, because every test creates its users.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt.toUtf8(),
                                              rounds, 32)
        .toHex();
}

User& existing(User* user)
{
    require(user, {404, "用户不存在"});
    return *user;
}

} // namespace

void User::setPassword(const QString& password)
{
    passwordSalt = newSecret();
    passwordHash = digest(password, passwordSalt);
}

bool User::hasPassword(const QString& password) const
{
    return digest(password, passwordSalt) == passwordHash;
}

QJsonObject User::appearance(const QString& prefix) const
{
    return {{prefix + "avatar", avatar},
            {prefix + "emoji_avatar", orNull(emojiAvatar)},
            {prefix + "nickname_color", orNull(nicknameColor)},
            {prefix + "premium_type", orNull(premiumType)}};
}

QJsonObject User::summary() const
{
    return merged(appearance(), {{"user_id", uuid}, {"username", username}, {"nickname", nickname}});
}

QJsonObject User::publicJson(bool online) const
{
    return merged(appearance(), {{"id", id},
                                 {"uuid", uuid},
                                 {"short_id", shortId},
                                 {"username", username},
                                 {"nickname", nickname},
                                 {"bio", bio},
                                 {"status", online ? 1 : 0},
                                 {"last_seen", wireTime(lastSeen)},
                                 {"created_at", wireTime(createdAt)}});
}

QJsonObject User::ownJson() const
{
    return merged(publicJson(true), {{"phone", orNull(phone)}});
}

QString Session::issueToken()
{
    if (tokens.size() == tokensPerSession)
        tokens.removeFirst();
    tokens.append({newSecret(), now().addDays(tokenLifetimeDays)});
    return tokens.last().value;
}

User& Accounts::addUser(const QString& username, const QString& nickname, const QString& password)
{
    const qint64 id = users.empty() ? 1 : users.back().id + 1;
    auto& user = users.emplace_back(User{.id = id,
                                         .uuid = newId(),
                                         .shortId = QString::number(firstShortId + id),
                                         .username = username,
                                         .nickname = nickname,
                                         .createdAt = now()});
    user.setPassword(password);
    return user;
}

User* Accounts::findUser(const QString& id)
{
    const auto number = id.toLongLong();
    return findIf(users, [&](const User& user) { return user.uuid == id || user.id == number; });
}

User* Accounts::findByName(const QString& username)
{
    return findIf(
        users, [&](const User& user) { return user.username.compare(username, Qt::CaseInsensitive) == 0; });
}

User* Accounts::findByPhone(const QString& phone)
{
    return phone.isEmpty() ? nullptr : findBy(users, &User::phone, phone);
}

User& Accounts::user(const QString& id)
{
    return existing(findUser(id));
}

User& Accounts::named(const QString& username)
{
    return existing(findByName(username));
}

Session& Accounts::addSession(User& user, const Device& device)
{
    if (!user.knownDeviceIds.contains(device.id))
        user.knownDeviceIds.append(device.id);
    auto& session = sessions.emplace_back(Session{newId(), user.uuid, device, {}, now(), now()});
    session.issueToken();
    return session;
}

QList<Session*> Accounts::sessionsOf(const QString& userId)
{
    QList<Session*> found;
    for (auto& session : sessions) {
        if (session.userId == userId)
            found.append(&session);
    }
    return found;
}

Session* Accounts::findSession(const QString& token)
{
    return findIf(sessions,
                  [&](const Session& session) { return findBy(session.tokens, &Token::value, token); });
}

Session* Accounts::authenticate(const QString& token)
{
    auto* session = findSession(token);
    if (!session || findBy(session->tokens, &Token::value, token)->expiresAt <= now())
        return nullptr;
    session->lastActiveAt = now();
    return session;
}

} // namespace jorvex::devserver
