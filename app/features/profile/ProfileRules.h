#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/utils/Json.h"

#include <QDateTime>

#include <optional>

namespace jorvex {

/// The status line of a profile: online, how long ago the user was seen, or "..." when nothing is known.
QString profileOnlineStatus(bool isLoading, std::optional<bool> isOnline, const QDateTime& lastSeen,
                            const QDateTime& now);

/// What a profile shows of a user, read from the server's record. Throws JsonError when a text field holds
/// another type.
struct ProfileRecord {
    QString id;
    QString userId;
    QString shortId;
    std::optional<QString> username;
    std::optional<QString> nickname;
    std::optional<QString> bio;
    /// A full media address, or none.
    std::optional<QString> avatar;
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;
    std::optional<QString> emojiAvatar;
    bool isOnline = false;
    QDateTime lastSeen;

    static ProfileRecord fromJson(const Json& data);
};

/// Whether the name draws anything of its own: a name made only of combining marks, spaces and format
/// characters shows as nothing.
bool drawsSomething(const QString& name);

/// The text that sharing a contact copies: the name, the public id, the username and the bio, a line each.
QString contactShareText(const QString& name, const QString& cloudId, const QString& username,
                         const QString& bio);

/// "3 members", "3 位成员".
QString commonGroupMembers(qint64 count);

} // namespace jorvex
