/*
 * Keeps the account's privacy options in memory, mirrors them to the preferences and synchronises
 * them with the server. The constructor fills value_ from the cache, and load() then lays the
 * server's answer over it. change() applies one option at once, sends it, and takes it back if the
 * server does not accept it. After construction value_ is replaced through set(), which writes the
 * cache before it emits changed(). Loads and changes both advance loads_, so the answer to a load
 * that a newer load or a change has overtaken is dropped.
 */
#include "domain/people/PrivacySettingsService.h"

#include "core/utils/Log.h"

namespace jorvex {
namespace {

// Each row sets either text or flag. same() and copy() turn to flag whenever text is null, so a
// row with neither would apply a null member pointer.
struct Option {
    /// The key of the server and of the cache.
    const char* wire;
    const char* cache;
    QString PrivacySettings::* text = nullptr;
    bool PrivacySettings::* flag = nullptr;
};

// The options that change() can send. It takes the first row that differs, so a caller alters one
// option per call; an option without a row is never sent.
const Option changeable[] = {
    {"last_seen_visibility", "privacy_last_seen", &PrivacySettings::lastSeenVisibility},
    {"phone_visibility", "privacy_phone", &PrivacySettings::phoneVisibility},
    {"allow_phone_search", "privacy_allow_phone_search", nullptr, &PrivacySettings::allowPhoneSearch},
    {"allow_short_id_search", "privacy_allow_short_id_search", nullptr, &PrivacySettings::allowShortIdSearch},
    {"device_lock_enabled", "privacy_device_lock", nullptr, &PrivacySettings::deviceLockEnabled},
};

bool same(const Option& option, const PrivacySettings& a, const PrivacySettings& b)
{
    // Visibilities are compared in canonical form, so "Everybody" against "everyone" is no
    // difference and causes no request.
    return option.text
               ? normalizePrivacyVisibility(a.*option.text) == normalizePrivacyVisibility(b.*option.text)
               : a.*option.flag == b.*option.flag;
}

void copy(const Option& option, const PrivacySettings& from, PrivacySettings& to)
{
    if (option.text)
        to.*option.text = normalizePrivacyVisibility(from.*option.text);
    else
        to.*option.flag = from.*option.flag;
}

} // namespace

const Provider<PrivacySettingsService> privacySettingsProvider{
    Lifetime::account, [] {
        auto service =
            std::make_unique<PrivacySettingsService>(apiClientProvider(), accountPreferencesProvider());
        // Not awaited: the service is handed out with the cached options, and changed() follows if
        // the server's differ.
        service->load();
        return service;
    }};

PrivacySettingsService::PrivacySettingsService(ApiClient& api, AccountPreferences& preferences)
    : api_(api), preferences_(preferences)
{
    readCache();
}

void PrivacySettingsService::readCache()
{
    // A key absent from the cache takes the struct's default, so a first start shows "everyone"
    // for last seen and "contacts" for the phone.
    const PrivacySettings defaults;
    const auto text = [&](const char* key, const QString& fallback) {
        return preferences_.string(key).value_or(fallback);
    };
    const auto flag = [&](const char* key, bool fallback) {
        return preferences_.boolean(key).value_or(fallback);
    };
    // Assigned directly and not through set(), so nothing is written back and no signal goes out
    // during construction.
    value_ = {
        .lastSeenVisibility =
            normalizePrivacyVisibility(text("privacy_last_seen", defaults.lastSeenVisibility)),
        .phoneVisibility = normalizePrivacyVisibility(text("privacy_phone", defaults.phoneVisibility)),
        .groupInvitePermission =
            normalizePrivacyVisibility(text("privacy_groups", defaults.groupInvitePermission)),
        .allowPhoneSearch = flag("privacy_allow_phone_search", defaults.allowPhoneSearch),
        .allowShortIdSearch = flag("privacy_allow_short_id_search", defaults.allowShortIdSearch),
        .deviceLockEnabled = flag("privacy_device_lock", defaults.deviceLockEnabled),
        .twoStepVerification = flag("privacy_two_step", defaults.twoStepVerification),
        .biometricEnabled = flag("privacy_biometric", defaults.biometricEnabled),
        .appLockEnabled = flag("privacy_app_lock", defaults.appLockEnabled),
        .autoLock = normalizeAutoLockValue(text("privacy_auto_lock", defaults.autoLock)),
        .autoDeleteAccount =
            normalizeAutoDeleteValue(text("privacy_auto_delete", defaults.autoDeleteAccount)),
    };
}

// The keys must be spelled as in readCache(), or an option falls back to its default at the next
// start.
void PrivacySettingsService::writeCache()
{
    preferences_.setString("privacy_last_seen", value_.lastSeenVisibility);
    preferences_.setString("privacy_phone", value_.phoneVisibility);
    preferences_.setString("privacy_groups", value_.groupInvitePermission);
    preferences_.setBoolean("privacy_allow_phone_search", value_.allowPhoneSearch);
    preferences_.setBoolean("privacy_allow_short_id_search", value_.allowShortIdSearch);
    preferences_.setBoolean("privacy_device_lock", value_.deviceLockEnabled);
    preferences_.setBoolean("privacy_two_step", value_.twoStepVerification);
    preferences_.setString("privacy_auto_lock", value_.autoLock);
    preferences_.setString("privacy_auto_delete", value_.autoDeleteAccount);
}

void PrivacySettingsService::set(const PrivacySettings& value)
{
    // std::exchange returns the old value, so old is compared with new while value_ already holds
    // the new one when changed() goes out. The cache is written even without a difference, which
    // also stores spellings that readCache() has normalized.
    const bool differs = std::exchange(value_, value) != value;
    writeCache();
    if (differs)
        emit changed();
}

Task<> PrivacySettingsService::load()
{
    // The ticket is drawn before the request. If another load() or a change() draws a newer one
    // during the wait, this answer is dropped.
    const auto ticket = loads_.next();
    const auto response = co_await api_.get("user/privacy");
    if (!loads_.isCurrent(ticket))
        co_return;
    // With value_ as the fallback, a field that the answer lacks keeps its present value. A
    // failure or a non-object changes nothing and is only logged.
    if (response.isSuccess() && response.data.isObject())
        set(PrivacySettings::fromJson(response.data, value_));
    else
        logLine("PrivacySettings") << "Error loading:" << response.message;
}

Task<ApiResponse<>> PrivacySettingsService::change(PrivacySettings wanted)
{
    const auto option =
        std::ranges::find_if(changeable, [&](const Option& each) { return !same(each, wanted, value_); });
    // No changeable option differs, for instance when only autoLock was edited, so the call ends
    // without a request.
    if (option == std::end(changeable))
        co_return ApiResponse<>(0, {});
    const auto before = value_;
    auto next = value_;
    // Only the chosen option is taken from wanted. If the caller's copy is outdated in another
    // field, the current value of that field stays.
    copy(*option, wanted, next);
    // What the server said before the change no longer counts.
    loads_.next();
    set(next);

    // The server gets its own word, not the canonical one held in value_: "nobody" goes out as
    // "无".
    const QJsonValue sent = option->text ? QJsonValue(privacyVisibilityServerValue(next.*option->text))
                                         : QJsonValue(next.*option->flag);
    const auto response = co_await api_.put("user/privacy", QJsonObject{{option->wire, sent}});
    if (response.isSuccess())
        co_return response;
    logLine("PrivacySettings") << "Sync" << option->wire << "error:" << response.message;
    // Only what this change set goes back; a later change of the same option stands.
    if (same(*option, value_, next)) {
        // Built from the present value_ and not from before, so changes to other options made
        // during the wait survive. If the phone visibility is refused after the device lock was
        // switched on meanwhile, only the phone visibility goes back.
        auto restored = value_;
        copy(*option, before, restored);
        set(restored);
    }
    // Without an answer the server may still have taken it, so its copy decides.
    if (response.code == clientFailureCode)
        load();
    co_return response;
}

} // namespace jorvex
