#pragma once

#include "core/services/presence/UserPresenceNotifier.h"
#include "core/services/storage/Records.h"

#include <QQmlEngine>

namespace jorvex {

/// One person of the contact book. What is not known is an empty text or an invalid time.
struct ContactItem {
    Q_GADGET
    QML_VALUE_TYPE(contactItem)
    Q_PROPERTY(QString stableKey READ stableKey CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString uuid MEMBER uuid CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString nickname MEMBER nickname CONSTANT)
    Q_PROPERTY(QString remark MEMBER remark CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString bio MEMBER bio CONSTANT)
    Q_PROPERTY(bool isOnline MEMBER isOnline CONSTANT)
    Q_PROPERTY(QDateTime lastSeen MEMBER lastSeen CONSTANT)
    Q_PROPERTY(QString emojiAvatar MEMBER emojiAvatar CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    Q_PROPERTY(QString premiumType MEMBER premiumType CONSTANT)

public:
    QString id;
    QString uuid;
    /// The name shown everywhere: the remark, when there is one.
    QString name;
    QString nickname;
    QString remark;
    QString username;
    QString avatar;
    QString phone;
    QString bio;
    bool isOnline = false;
    QDateTime lastSeen;
    QString emojiAvatar;
    QString nicknameColor;
    QString premiumType;

    /// Throws JsonError for a value of the wrong type.
    static ContactItem fromJson(const Json& json);
    static ContactItem fromStored(const UserModel& user);
    UserModel toStored(const QDateTime& now) const;

    /// Identifies the contact across lists: the uuid, or else the id.
    QString stableKey() const;
    /// Whether this is the user with that id or uuid.
    bool is(const QString& userId) const { return !userId.isEmpty() && (id == userId || uuid == userId); }
    QString searchText() const;
    /// "@name" also searches the user name alone. A blank query matches everybody.
    bool matchesQuery(const QString& query) const;

    /// An empty remark brings the contact's own name back.
    void setRemark(const QString& text);
    void applyPresence(const UserPresence& presence);
    /// Takes the fields that a "user_profile" event carries.
    void applyProfile(const Json& frame);

    bool operator==(const ContactItem&) const = default;
};

} // namespace jorvex
