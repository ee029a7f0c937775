#include "core/services/session/TokenStorage.h"

#include "core/async/Clock.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

constexpr auto tokenKey = "auth_token";
constexpr auto userIdKey = "user_id";
constexpr auto userDataKey = "auth_user_data";
constexpr std::array sessionKeys{tokenKey, userIdKey, userDataKey};
constexpr std::array userPreferenceKeys{"moment_notification_last_read", "recent_emojis",
                                        "emoji_store_cloud_updated_at"};

} // namespace

const Provider<TokenStorage> tokenStorageProvider{Lifetime::process, [] {
                                                      return std::make_unique<TokenStorage>(
                                                          secretStoreProvider(), preferencesProvider(),
                                                          windowsLoginProvider());
                                                  }};

TokenStorage::TokenStorage(SecretStore& secrets, Preferences& preferences, WindowsLogin& login)
    : secrets_(secrets), preferences_(preferences), login_(login)
{
}

Task<bool> TokenStorage::startWindowsSession()
{
    desktopSessionActive_ = false;
    bool ended = false;
    try {
        const auto userId = (co_await getUserId()).value_or(QString());
        if (co_await login_.canRestore(userId)) {
            desktopSessionActive_ = true;
        } else {
            ended = !userId.isEmpty();
            co_await expireDesktopSession();
        }
    } catch (const SecretStoreError&) {
        logLine("Login") << "Could not restore Windows session";
    }
    co_return ended;
}

Task<> TokenStorage::migrateFromSharedPreferences()
{
    try {
        for (const auto* key : sessionKeys) {
            const auto legacy = preferences_.string(key).value_or(QString());
            if (legacy.isEmpty() || !(co_await secrets_.read(key)).value_or(QString()).isEmpty())
                continue;
            co_await secrets_.write(key, legacy);
            preferences_.remove(key);
        }
    } catch (const SecretStoreError& error) {
        logLine("TokenStorage") << "Migration error:" << error.what();
    }
}

Task<std::optional<QString>> TokenStorage::getToken()
{
    return desktopSessionActive_ ? secrets_.read(tokenKey) : readyTask(std::optional<QString>());
}

Task<std::optional<QString>> TokenStorage::getUserId()
{
    return secrets_.read(userIdKey);
}

Task<std::optional<QJsonObject>> TokenStorage::getUserData()
{
    const auto text = (co_await secrets_.read(userDataKey)).value_or(QString());
    const auto json = text.isEmpty() ? Json() : Json::parse(text.toUtf8());
    co_return json.isObject() ? std::optional(json.object()) : std::nullopt;
}

Task<std::optional<User>> TokenStorage::cachedOwnerOf(QString token)
{
    try {
        if (co_await getToken() != token)
            co_return std::nullopt;
        const auto id = (co_await getUserId()).value_or(QString());
        const auto record = co_await getUserData();
        const auto user = record ? User::fromJson(*record) : User{.uuid = id, .createdAt = Clock::now()};
        if (!id.isEmpty() && user.uuid == id)
            co_return user;
    } catch (const std::exception& error) {
        logLine("Auth") << "Restore cached user failed:" << error.what();
    }
    co_return std::nullopt;
}

Task<> TokenStorage::saveSession(QString token, User user)
{
    const auto record = QString::fromUtf8(toJsonBytes(user.toJson()));
    // Should the write fail, what is stored may be another account's session.
    desktopSessionActive_ = false;
    co_await secrets_.apply({{tokenKey, token}, {userIdKey, user.uuid}, {userDataKey, record}});
    desktopSessionActive_ = true;
}

Task<> TokenStorage::replaceToken(QString previous, QString token)
{
    if (co_await getToken() == previous)
        co_await secrets_.write(tokenKey, token);
}

Task<> TokenStorage::clear()
{
    desktopSessionActive_ = false;
    // Some are kept per account, as "<name>:<user id>".
    for (const auto& key : preferences_.keys()) {
        if (std::ranges::count(userPreferenceKeys, key.section(':', 0, 0)) > 0)
            preferences_.remove(key);
    }
    return expireDesktopSession();
}

Task<> TokenStorage::expireDesktopSession()
{
    SecretStore::Changes removals;
    for (const auto* key : sessionKeys) {
        preferences_.remove(key);
        removals.insert(key, std::nullopt);
    }
    return secrets_.apply(removals);
}

} // namespace jorvex
