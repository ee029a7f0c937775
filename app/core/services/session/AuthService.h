#pragma once

#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/services/session/AccountManager.h"
#include "core/services/session/AuthState.h"
#include "core/services/session/DeviceService.h"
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

/// Only the members that are given change.
struct ProfileUpdate {
    std::optional<QString> nickname;
    std::optional<QString> username;
    std::optional<QString> avatar;
    std::optional<QString> bio;
    /// An emoji, or empty for none of one's own.
    std::optional<QString> emojiAvatar;
};

enum class SessionEnd {
    /// Everything that the account left on this device is to be wiped.
    signedOut,
    /// The local store and the offline queue stay for their owner's return; cached media goes.
    expired,
    /// As expired, because another sign-in took the session's place.
    switched,
};

/// Work of other services that the session waits for. Each is optional, and its failure is only logged.
struct SessionHooks {
    /// Ends a running call while the session can still say so, so that no microphone outlives it.
    std::function<Task<>()> endCall;
    std::function<Task<>()> clearPushToken;
    std::function<Task<>()> registerPushToken;
};

/// The session: who is signed in, and every operation that changes it. It opens and closes the container's
/// account scope, so the page that starts an operation may be gone before the operation ends; that is why
/// the sign-in choices are passed in rather than saved afterwards. No operation throws, and the messages
/// of failed sign-ins are in the interface language.
class AuthService : public QObject {
    Q_OBJECT

public:
    /// Starts the start-up load, which first applies the automatic sign-in rule.
    AuthService(ApiClient& api, TokenStorage& tokens, WindowsLogin& windowsLogin, AccountManager& accounts,
                DeviceService& device);

    const AuthState& state() const { return state_; }
    AuthStatus status() const { return state_.status; }
    bool isAuthenticated() const { return state_.isAuthenticated(); }
    const std::optional<User>& user() const { return state_.user; }
    /// The signed-in user's uuid; empty when there is none.
    QString userId() const { return state_.user ? state_.user->uuid : QString(); }
    SessionHooks& hooks() { return hooks_; }

    Task<ApiResponse<>> login(Credentials credentials, std::optional<SignInChoices> choices = {});
    Task<ApiResponse<>> verifyDeviceLockLogin(QString ticket, QString code,
                                              std::optional<SignInChoices> choices = {});
    /// For a confirmed QR code and for a saved account. Tells whether the user is signed in afterwards.
    Task<bool> loginWithToken(QString token, std::optional<SignInChoices> choices = {});
    Task<ApiResponse<>> registerAccount(Registration registration);

    /// Reloads the signed-in user. A failure changes nothing.
    Task<> getCurrentUser();
    /// A refusal carries the server's own text.
    Task<ApiResponse<User>> updateProfile(ProfileUpdate update);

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
    /// For the avatar cache: a picture to prefetch, and one to drop.
    void avatarWanted(const QString& url);
    void avatarReplaced(const QString& url);

private:
    using Ticket = Generation::Ticket;
    struct SignInRules;

    Task<> init();
    Ticket startSignIn();
    Task<ApiResponse<>> signIn(Ticket ticket, ApiResponse<> response, SignInRules rules);
    Task<> failSignIn(Ticket ticket, QString error);
    Task<bool> getCurrentUserWithToken(Ticket ticket, QString token,
                                       std::optional<SignInChoices> choices = {});
    Task<bool> storeIfCurrent(Ticket ticket, QString token, User user, std::optional<SignInChoices> choices);
    Task<> replaceUser(User user);
    Task<> signOut(bool callServer);
    bool isSigningOut() const { return signOutTicket_ == loginGeneration_.current(); }
    Task<> handleTokenExpired();
    void adoptRefreshedToken(const QString& token, const QString& previous);
    QJsonObject withDevice(QJsonObject body);

    // These may open or close the account scope, so they follow `co_await nextTurn()` directly.
    /// Both switch the account on the next turn, and do nothing when the sign-in or sign-out is no longer
    /// the newest by then; they tell whether they did it.
    Task<bool> beginSession(Ticket ticket, User user);
    Task<bool> endSession(Ticket ticket, SessionEnd reason, AuthState state);
    /// For a state of the same account.
    void publish(const AuthState& state);

    ApiClient& api_;
    TokenStorage& tokens_;
    WindowsLogin& windowsLogin_;
    AccountManager& accounts_;
    DeviceService& device_;
    SessionHooks hooks_;
    AuthState state_;
    /// Moves on with every sign-in and sign-out, which drops the answers still on their way for the last.
    Generation loginGeneration_;
    /// Keeps a reload of the user from overwriting a newer profile update.
    Generation snapshotGuard_;
    std::optional<Ticket> signOutTicket_;
    bool recoveringOnResume_ = false;
    std::optional<Duration> lastResumeRecoveryAt_;
};

extern const Provider<AuthService> authServiceProvider;

} // namespace jorvex
