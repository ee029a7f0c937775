#pragma once

#include "core/secrets/SecretStore.h"
#include "core/services/session/User.h"
#include "core/services/session/WindowsLogin.h"
#include "core/utils/Preferences.h"

namespace jorvex {

/// The stored session: token, user id and user record. They are written together, so the stored user is
/// always the owner of the stored token. Operations throw SecretStoreError unless they say otherwise.
class TokenStorage : public QObject {
public:
    TokenStorage(SecretStore& secrets, Preferences& preferences, WindowsLogin& login);

    /// Keeps the session of the last run if its user chose automatic sign-in, and wipes it otherwise.
    /// Yields whether it wiped a session that had a user. Never throws.
    Task<bool> startWindowsSession();
    /// Moves a session out of the plain preferences. Never throws.
    Task<> migrateFromSharedPreferences();

    /// Nothing until a session has been kept or saved in this run.
    Task<std::optional<QString>> getToken();
    Task<std::optional<QString>> getUserId();
    /// Throws JsonError for a record that is not JSON.
    Task<std::optional<QJsonObject>> getUserData();
    /// The stored user, or a nameless one with the stored id, if this is the stored token. Never throws.
    Task<std::optional<User>> cachedOwnerOf(QString token);

    Task<> saveSession(QString token, User user);
    /// Does nothing unless the previous token is the stored one.
    Task<> replaceToken(QString previous, QString token);
    /// Removes the session and the preferences that belonged to its user.
    Task<> clear();

private:
    Task<> expireDesktopSession();

    SecretStore& secrets_;
    Preferences& preferences_;
    WindowsLogin& login_;
    bool desktopSessionActive_ = false;
};

extern const Provider<TokenStorage> tokenStorageProvider;

} // namespace jorvex
