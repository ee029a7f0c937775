#pragma once

#include "tools/devserver/Store.h"

namespace jorvex::devserver {

/// The users whom each user has blocked, by uuid, the latest last.
struct Blocks {
    static constexpr auto section = "blocks";
    QMap<QString, QStringList> byUser;
    STORED_FIELDS(byUser)

    bool blocks(const QString& userId, const QString& otherId) const
    {
        return byUser.value(userId).contains(otherId);
    }
    /// Tells whether the user had not blocked the other yet.
    bool block(const QString& userId, const QString& otherId)
    {
        if (blocks(userId, otherId))
            return false;
        byUser[userId].append(otherId);
        return true;
    }
    bool unblock(const QString& userId, const QString& otherId)
    {
        return byUser[userId].removeAll(otherId) > 0;
    }
};

} // namespace jorvex::devserver
