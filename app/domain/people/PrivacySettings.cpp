/*
 * Maps the many spellings of a privacy choice, from the server, the cache or the interface, to one
 * canonical word, and back to a label or a server word. The normalizers share one lookup in which
 * a word found in no table passes through trimmed, so a value unknown to this client survives. The
 * label and server-word functions go through the canonical form first and so take any listed
 * spelling. fromJson lays a server object over an existing set of options field by field.
 */
#include "domain/people/PrivacySettings.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"

namespace jorvex {
namespace {

struct Form {
    const char* canonical;
    QStringList accepted;
};

QString normalized(const QString& value, std::initializer_list<Form> forms)
{
    const auto trimmed = value.trimmed();
    for (const auto& form : forms) {
        // The match is exact and case-sensitive, so each capitalisation needs its own entry: "
        // Nobody " becomes "nobody", while "NOBODY" stays "NOBODY".
        if (form.accepted.contains(trimmed))
            return form.canonical;
    }
    return trimmed;
}

std::optional<bool> flagOf(const Json& json, const char* key)
{
    // Only a real JSON boolean counts. A 1 or a "true" gives none, and fromJson then keeps the
    // fallback's flag.
    return json[key].value().isBool() ? std::optional(json[key].value().toBool()) : std::nullopt;
}

/// A present value of any type, as text; none when it is missing or null.
std::optional<QString> textOf(const Json& json, const char* key)
{
    const auto value = json[key].value();
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return value.isString() ? value.toString() : value.toVariant().toString();
}

} // namespace

PrivacySettings PrivacySettings::fromJson(const Json& json, const PrivacySettings& fallback)
{
    // Starting from a copy preserves the fields that are not read from the object at all:
    // biometricEnabled, appLockEnabled and autoLock.
    auto settings = fallback;
    const std::pair<const char*, QString PrivacySettings::*> visibilities[] = {
        {"last_seen_visibility", &PrivacySettings::lastSeenVisibility},
        {"phone_visibility", &PrivacySettings::phoneVisibility},
        {"group_invite_permission", &PrivacySettings::groupInvitePermission},
    };
    // The fallback is normalized too, so a missing key still yields a canonical or trimmed word.
    // An empty text counts as present and replaces the fallback.
    for (const auto& [key, field] : visibilities)
        settings.*field = normalizePrivacyVisibility(textOf(json, key).value_or(fallback.*field));
    const std::pair<const char*, bool PrivacySettings::*> flags[] = {
        {"allow_phone_search", &PrivacySettings::allowPhoneSearch},
        {"allow_short_id_search", &PrivacySettings::allowShortIdSearch},
        {"device_lock_enabled", &PrivacySettings::deviceLockEnabled},
        {"two_step_enabled", &PrivacySettings::twoStepVerification},
    };
    for (const auto& [key, field] : flags)
        settings.*field = flagOf(json, key).value_or(fallback.*field);
    if (const auto autoDelete = textOf(json, "auto_delete_account"))
        settings.autoDeleteAccount = normalizeAutoDeleteValue(*autoDelete);
    return settings;
}

QString normalizePrivacyVisibility(const QString& value)
{
    return normalized(value, {{"everyone", {"everyone", "Everyone", "Everybody", "所有人"}},
                              {"contacts", {"contacts", "Contacts", "My Contacts", "联系人", "聯絡人"}},
                              {"nobody", {"nobody", "Nobody", "无", "無"}}});
}

QString privacyVisibilityLabel(const QString& value)
{
    const auto canonical = normalizePrivacyVisibility(value);
    if (canonical == "everyone")
        return pickText("所有人", "所有人", "Everybody");
    if (canonical == "contacts")
        return pickText("联系人", "聯絡人", "My Contacts");
    if (canonical == "nobody")
        return pickText("无", "無", "Nobody");
    return value;
}

QString privacyVisibilityServerValue(const QString& value)
{
    // The result does not depend on the interface language: "My Contacts" and "聯絡人" both go out as
    // "联系人".
    const auto canonical = normalizePrivacyVisibility(value);
    if (canonical == "everyone")
        return "所有人";
    if (canonical == "contacts")
        return "联系人";
    if (canonical == "nobody")
        return "无";
    return value;
}

QString normalizeAutoLockValue(const QString& value)
{
    // Maps a label in any of the three languages to its stored key, so a cached "5 分鐘" reads back
    // as "5_minutes".
    return normalized(value, {{"immediately", {"immediately", "Immediately", "立即"}},
                              {"1_minute", {"1_minute", "1 minute", "1 分钟", "1 分鐘"}},
                              {"5_minutes", {"5_minutes", "5 minutes", "5 分钟", "5 分鐘"}},
                              {"1_hour", {"1_hour", "1 hour", "1 小时", "1 小時"}},
                              {"5_hours", {"5_hours", "5 hours", "5 小时", "5 小時"}}});
}

QString normalizeAutoDeleteValue(const QString& value)
{
    return normalized(value, {{"1_month", {"1_month", "1 month", "1 个月", "1 個月"}},
                              {"3_months", {"3_months", "3 months", "3 个月", "3 個月"}},
                              {"6_months", {"6_months", "6 months", "6 个月", "6 個月"}},
                              {"12_months", {"12_months", "12 months", "12 个月", "12 個月"}}});
}

QString privacyServerMessage(const QString& message)
{
    return localizeServerMessage(message, tableFallback("operation_failed_retry"));
}

} // namespace jorvex
