#pragma once

#include "tools/devserver/Store.h"

namespace jorvex::devserver {

struct FriendRequest {
    qint64 id = 0;
    QString fromId;
    QString toId;
    QString message;
    /// "pending", "accepted" or "rejected".
    QString status = "pending";
    STORED_FIELDS(id, fromId, toId, message, status)
};

/// Who has whom in their contact book, and who has asked to.
struct Contacts {
    static constexpr auto section = "contacts";
    /// By owner, then by contact: the owner's remark, which may be empty.
    QMap<QString, QMap<QString, QString>> books;
    QList<FriendRequest> requests;
    STORED_FIELDS(books, requests)

    bool has(const QString& ownerId, const QString& userId) const
    {
        return books.value(ownerId).contains(userId);
    }
    QString remark(const QString& ownerId, const QString& userId) const
    {
        return books.value(ownerId).value(userId);
    }

    /// Puts each user into the other's book, and tells whether the first lacked the second.
    bool befriend(const QString& userId, const QString& otherId)
    {
        const bool isNew = !has(userId, otherId);
        books[userId].insert(otherId, remark(userId, otherId));
        books[otherId].insert(userId, remark(otherId, userId));
        return isNew;
    }
};

} // namespace jorvex::devserver
