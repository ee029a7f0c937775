#pragma once

#include "tools/devserver/Store.h"

namespace jorvex::devserver {

/// What a user lets others see of them and find them by.
struct PrivacyChoices {
    /// "everyone", "contacts" or "nobody".
    QString lastSeenVisibility = "everyone";
    QString phoneVisibility = "contacts";
    QString groupInvitePermission = "everyone";
    bool allowPhoneSearch = true;
    bool allowShortIdSearch = true;
    STORED_FIELDS(lastSeenVisibility, phoneVisibility, groupInvitePermission, allowPhoneSearch,
                  allowShortIdSearch)
};

struct Privacy {
    static constexpr auto section = "privacy";
    /// By user; a user who never chose has the defaults.
    QMap<QString, PrivacyChoices> choices;
    STORED_FIELDS(choices)

    PrivacyChoices of(const QString& userId) const { return choices.value(userId); }
};

} // namespace jorvex::devserver
