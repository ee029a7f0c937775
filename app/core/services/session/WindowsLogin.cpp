/*
 * Keeps two independent entries in the secret store: the id of the user who may be restored, and
 * the remembered credential as JSON. save changes both in one apply, while remembered and
 * canRestore read them back and treat a store that fails as one that holds nothing.
 */
#include "core/services/session/WindowsLogin.h"

#include "core/utils/Json.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

constexpr auto restoreUserKey = "windows.login.restore.user.v1";
constexpr auto credentialKey = "windows.login.credential.v1";

std::optional<QString> credentialOf(const SignInChoices& choices)
{
    // The user name is dereferenced below without a check, so callers must make sure that it is
    // set.
    if (!choices.password)
        return std::nullopt;
    return toJsonBytes(QJsonObject{
        {"username", *choices.username}, {"password", *choices.password}, {"byPhone", choices.byPhone}});
}

} // namespace

const Provider<WindowsLogin> windowsLoginProvider{
    Lifetime::process, [] { return std::make_unique<WindowsLogin>(secretStoreProvider()); }};

Task<> WindowsLogin::save(QString userId, SignInChoices choices)
{
    // Starts out as a removal, so a save without automatic sign-in also revokes what an earlier
    // save allowed.
    SecretStore::Changes changes{{restoreUserKey, std::nullopt}};
    if (!userId.isEmpty() && choices.autoSignIn)
        changes[restoreUserKey] = userId;
    // Without a name the key is left out of the changes, which keeps the stored entry. With a name
    // but no password the value is nullopt, which deletes it.
    if (!userId.isEmpty() && choices.username)
        changes[credentialKey] = credentialOf(choices);
    try {
        co_await secrets_.apply(changes);
    } catch (const SecretStoreError&) {
        logLine("Login") << "Could not save Windows sign-in preferences";
    }
}

Task<std::optional<RememberedLogin>> WindowsLogin::remembered()
{
    try {
        // A missing entry is read as an empty object, which fails the checks below without raising
        // an error.
        const auto json = Json::parse((co_await secrets_.read(credentialKey)).value_or("{}").toUtf8());
        if (json["username"].isString() && json["password"].isString())
            co_return RememberedLogin{json["username"].string(), json["password"].string(),
                                      json["byPhone"].isTrue()};
    } catch (const std::exception& error) {
        logLine("Login") << "Could not read the remembered sign-in:" << error.what();
    }
    co_return std::nullopt;
}

Task<bool> WindowsLogin::canRestore(QString userId)
{
    try {
        // A missing entry is nullopt and equals no id.
        co_return !userId.isEmpty() && co_await secrets_.read(restoreUserKey) == userId;
    } catch (const SecretStoreError&) {
        co_return false;
    }
}

Task<> WindowsLogin::forgetPassword()
{
    return secrets_.remove(credentialKey);
}

} // namespace jorvex
