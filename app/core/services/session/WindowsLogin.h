#pragma once

#include "core/secrets/SecretStore.h"

namespace jorvex {

/// What the user ticked on the sign-in screen.
struct SignInChoices {
    bool autoSignIn = false;
    /// Without a name, the remembered sign-in stays as it is.
    std::optional<QString> username;
    /// With a name but no password, the remembered sign-in is deleted.
    std::optional<QString> password;
    bool byPhone = false;
};

struct RememberedLogin {
    QString username;
    QString password;
    bool byPhone = false;

    bool operator==(const RememberedLogin&) const = default;
};

/// The sign-in screen's choices in protected storage: who is signed in automatically, and the remembered
/// name and password.
class WindowsLogin : public QObject {
public:
    explicit WindowsLogin(SecretStore& secrets) : secrets_(secrets) {}

    /// An empty user id only switches automatic sign-in off. A failure is logged.
    Task<> save(QString userId, SignInChoices choices);
    Task<std::optional<RememberedLogin>> remembered();
    Task<bool> canRestore(QString userId);
    /// Throws SecretStoreError.
    Task<> forgetPassword();

private:
    SecretStore& secrets_;
};

extern const Provider<WindowsLogin> windowsLoginProvider;

} // namespace jorvex
