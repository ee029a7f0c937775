#pragma once

#include "tools/devserver/Store.h"

#include <list>

namespace jorvex::devserver {

struct User {
    qint64 id = 0;
    /// What every other record and event calls the user's id.
    QString uuid;
    QString shortId;
    QString username;
    QString nickname;
    QString phone;
    QString avatar;
    QString bio;
    QString emojiAvatar;
    QString nicknameColor;
    QString premiumType;
    QString passwordSalt;
    QString passwordHash;
    /// A device that has never signed in must pass an SMS check.
    bool deviceLock = false;
    QStringList knownDeviceIds;
    bool isDemo = false;
    QDateTime createdAt;
    QDateTime lastSeen;
    STORED_FIELDS(id, uuid, shortId, username, nickname, phone, avatar, bio, emojiAvatar, nicknameColor,
                  premiumType, passwordSalt, passwordHash, deviceLock, knownDeviceIds, isDemo, createdAt,
                  lastSeen)

    void setPassword(const QString& password);
    bool hasPassword(const QString& password) const;

    /// "avatar", "emoji_avatar", "nickname_color" and "premium_type", each key after the prefix.
    QJsonObject appearance(const QString& prefix = {}) const;
    /// "user_id", "username", "nickname" and the appearance: the user as a row of a list.
    QJsonObject summary() const;
    /// The record that anyone may see, with "status" 1 while the user is online and 0 otherwise.
    QJsonObject publicJson(bool online) const;
    /// The record that the user sees, who is online to see it.
    QJsonObject ownJson() const;
};

struct Device {
    QString id;
    QString type;
    QString name;
    STORED_FIELDS(id, type, name)
};

struct Token {
    QString value;
    QDateTime expiresAt;
    STORED_FIELDS(value, expiresAt)
};

/// One user signed in on one device.
struct Session {
    QString id;
    QString userId;
    Device device;
    /// Oldest first. A refresh adds one, and the earlier ones work until they expire.
    QList<Token> tokens;
    QDateTime createdAt;
    QDateTime lastActiveAt;
    STORED_FIELDS(id, userId, device, tokens, createdAt, lastActiveAt)

    QString issueToken();
};

/// The users and their sessions. References to both stay valid while others are added.
struct Accounts {
    static constexpr auto section = "accounts";
    std::list<User> users;
    std::list<Session> sessions;
    STORED_FIELDS(users, sessions)

    User& addUser(const QString& username, const QString& nickname, const QString& password);
    /// By uuid or record number.
    User* findUser(const QString& id);
    /// By login name, in any letter case.
    User* findByName(const QString& username);
    User* findByPhone(const QString& phone);
    /// Like findUser() and findByName(), but these refuse when there is no such user.
    User& user(const QString& id);
    User& named(const QString& username);

    /// A new session with its first token. Endpoints call Backend::openSession().
    Session& addSession(User& user, const Device& device);
    QList<Session*> sessionsOf(const QString& userId);
    /// The session of a token, even of an expired one.
    Session* findSession(const QString& token);
    /// The session of a token that is still good.
    Session* authenticate(const QString& token);
};

} // namespace jorvex::devserver
