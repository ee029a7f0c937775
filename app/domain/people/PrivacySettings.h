#pragma once

#include "core/utils/Json.h"

#include <QString>

namespace jorvex {

/// The user's privacy and security options. The visibilities are "everyone", "contacts" or "nobody", or a
/// word of the server's that is none of these, kept as it came.
struct PrivacySettings {
    QString lastSeenVisibility = "everyone";
    QString phoneVisibility = "contacts";
    QString groupInvitePermission = "everyone";
    bool allowPhoneSearch = true;
    bool allowShortIdSearch = true;
    bool deviceLockEnabled = false;
    bool twoStepVerification = false;
    /// Neither the server nor this client changes these; they are read from the cache only.
    bool biometricEnabled = false;
    bool appLockEnabled = false;
    QString autoLock = "immediately";
    QString autoDeleteAccount = "6_months";

    /// What the server's object says, and the fallback's fields where it says nothing usable.
    static PrivacySettings fromJson(const Json& json, const PrivacySettings& fallback);

    bool operator==(const PrivacySettings&) const = default;
};

/// The canonical value of a visibility in any of its accepted forms, else the input trimmed.
QString normalizePrivacyVisibility(const QString& value);
/// In the interface language; a value that is none of the three comes back as given.
QString privacyVisibilityLabel(const QString& value);
/// The word that the server takes, which is the Simplified Chinese one.
QString privacyVisibilityServerValue(const QString& value);
QString normalizeAutoLockValue(const QString& value);
QString normalizeAutoDeleteValue(const QString& value);
/// A refusal of the privacy page or its code dialog, fit to show.
QString privacyServerMessage(const QString& message);

} // namespace jorvex
