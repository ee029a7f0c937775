#pragma once

#include "core/utils/Json.h"

namespace jorvex {

/// The signed-in user. A text that the server did not send is null, and so also empty.
struct User {
    QString id;
    /// The stable identifier that serves as the account id everywhere.
    QString uuid;
    QString shortId;
    QString username;
    QString nickname;
    QString phone;
    /// A full address.
    QString avatar;
    QString bio;
    qint64 status = 1;
    QDateTime lastSeen;
    QDateTime createdAt;
    QString emojiAvatar;
    QString nicknameColor;
    QString premiumType;

    /// Throws JsonError for a value of the wrong kind.
    static User fromJson(const Json& json);
    QJsonObject toJson() const;
    /// The public six-digit id; empty when the user has none.
    QString jorvexId() const;

    bool operator==(const User&) const = default;
};

} // namespace jorvex
