#pragma once

#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/services/session/AccountManager.h"
#include "core/services/session/AuthState.h"
#include "core/services/session/DeviceService.h"
#include "core/services/session/ProfileSync.h"
#include "core/services/session/SessionSwitch.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/session/TokenStorage.h"

namespace jorvex {

/// The answer to a sign-in from a new device. Its data holds the "verify_ticket" of the SMS check.
inline constexpr qint64 deviceLockChallengeCode = 1001;

struct Credentials {
    /// The login name, or the phone number.
    QString username;
    QString password;
    bool byPhone = false;
};

struct Registration {
    QString username;
    QString password;
    QString nickname;
    std::optional<QString> phone;
    std::optional<QString> phoneCode;
    QString inviteCode;
};

/// Work of other services that the session waits for. Each is optional, and its failure is only logged.
struct SessionHooks {
    /// Leaves a meeting and ends a call while the session can still say so, so that no microphone outlives
    /// it and the others hear of it at once. A server that does not answer holds it only so long.
    std::function<Task<>()> leaveBeforeEnd;
    std::function<Task<>()> clearPushToken;
    std::function<Task<>()> registerPushToken;
};

/// The session: who is signed in, and every operation that changes it. It opens and closes the container's
/// account scope (through its `SessionSwitch`), so the page that starts an operation may be gone before the
/// operation ends; that is why the sign-in choices are passed in rather than saved afterwards. No operation
/// throws, and the messages of failed sign-ins are in the interface language. The signed-in user's own
/// record is kept by its `ProfileSync`.
class AuthService : public QObject {
    Q_OBJECT

public:
    /// Starts the start-up load, which first applies the automatic sign-in rule.
    AuthService(ApiClient& api, TokenStorage& tokens, WindowsLogin& windowsLogin, AccountManager& accounts,
                DeviceService& device);

    const AuthState& state() const { return session_.state(); }
    AuthStatus status() const { return state().status; }
    bool isAuthenticated() const { return state().isAuthenticated(); }
    const std::optional<User>& user() const { return state().user; }
    /// The signed-in user's uuid; empty when there is none.
    QString userId() const { return user() ? user()->uuid : QString(); }
    SessionHooks& hooks() { return hooks_; }
    /// The start-up load runs: a stored session may be open on this device's word while the server's is
    /// awaited.
    bool isStarting() const { return initializing_; }

    Task<ApiResponse<>> login(Credentials credentials, std::optional<SignInChoices> choices = {});
    Task<ApiResponse<>> verifyDeviceLockLogin(QString ticket, QString code,
                                              std::optional<SignInChoices> choices = {});
    /// For a confirmed QR code and for a saved account. Tells whether the user is signed in afterwards.
    Task<bool> loginWithToken(QString token, std::optional<SignInChoices> choices = {});
    Task<ApiResponse<>> registerAccount(Registration registration);

    /// Reloads the signed-in user. A failure changes nothing.
    Task<> getCurrentUser() { return profile_.reload(); }
    /// A refusal carries the server's own text.
    Task<ApiResponse<User>> updateProfile(ProfileUpdate update) { return profile_.update(std::move(update)); }

    /// Signs out on this device only.
    Task<> logout();
    /// Also ends the session on the server, and forgets the saved accounts.
    Task<> signOutDevice();
    Task<> ensureSessionRecoveredOnResume();

signals:
    /// The container's account is already that of the new state.
    void stateChanged(const jorvex::AuthState& state, const jorvex::AuthState& previous);
    /// The account's services are gone.
    void sessionEnded(jorvex::SessionEnd reason);
    /// A sign-out has begun, and everything of the account on this device is to go: told before any of its
    /// steps, so that the wipe can be noted on the disk first. Each is followed by sessionEnded(signedOut),
    /// or by signOutDropped() when a newer sign-in or sign-out took its place.
    void signOutAsked();
    void signOutDropped();
    /// For the avatar cache: a picture to prefetch, and one to drop.
    void avatarWanted(const QString& url);
    void avatarReplaced(const QString& url);

private:
    using Ticket = SessionSwitch::Ticket;
    struct SignInRules;

    Task<> init();
    Task<ApiResponse<>> signIn(Ticket ticket, ApiResponse<> response, SignInRules rules);
    Task<> resumeStoredSession(Ticket ticket, QString token);
    Task<bool> getCurrentUserWithToken(Ticket ticket, QString token,
                                       std::optional<SignInChoices> choices = {});
    Task<bool> storeIfCurrent(Ticket ticket, QString token, User user, std::optional<SignInChoices> choices);
    Task<> signOut(bool callServer);
    /// Tells whether the sign-out ended the session.
    Task<bool> signOutSteps(Ticket ticket, bool callServer);
    Task<> handleTokenExpired();
    void adoptRefreshedToken(const QString& token, const QString& previous);
    QJsonObject withDevice(QJsonObject body);

    ApiClient& api_;
    TokenStorage& tokens_;
    WindowsLogin& windowsLogin_;
    AccountManager& accounts_;
    DeviceService& device_;
    SessionHooks hooks_;
    SessionSwitch session_;
    ProfileSync profile_;
    bool initializing_ = true;
    bool recoveringOnResume_ = false;
    std::optional<Duration> lastResumeRecoveryAt_;
};

extern const Provider<AuthService> authServiceProvider;

} // namespace jorvex
