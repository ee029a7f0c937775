#include "core/services/session/AuthService.h"

#include "core/async/Await.h"
#include "core/network/Envelope.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/session/AuthTexts.h"
#include "core/services/session/SessionSteps.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

constexpr Duration serverSignOutLimit = 5s;
constexpr Duration resumeRecoveryPause = 180s;

const FallbackTexts loginFailed{"登录失败，请稍后重试", "登入失敗，請稍後重試",
                                "Login failed. Please try again later."};
const FallbackTexts verificationFailed{"验证失败", "驗證失敗", "Verification failed."};
const FallbackTexts registrationFailed{"注册失败，请稍后重试", "註冊失敗，請稍後重試",
                                       "Registration failed. Please try again later."};
const FallbackTexts invalidRegistration{"注册响应格式错误", "註冊響應格式錯誤",
                                        "Invalid registration response."};
const FallbackTexts networkError{"网络异常，请检查网络后重试", "網絡異常，請檢查網絡後重試",
                                 "Network error. Check your connection and try again."};

/// A user without uuid could not own an account scope.
User readAccountOwner(const Json& json)
{
    const auto user = User::fromJson(json);
    if (user.uuid.isEmpty())
        throw JsonError("the user has no uuid");
    return user;
}

void insertIfGiven(QJsonObject& body, const char* key, const std::optional<QString>& value)
{
    if (value)
        body.insert(key, *value);
}

} // namespace

/// How one kind of sign-in treats the server's answer.
struct AuthService::SignInRules {
    FallbackTexts refused;
    FallbackTexts malformed;
    /// With a login name, the account is offered for a quick switch.
    QString loginName;
    std::optional<SignInChoices> choices;
};

AuthService::AuthService(ApiClient& api, TokenStorage& tokens, WindowsLogin& windowsLogin,
                         AccountManager& accounts, DeviceService& device)
    : api_(api),
      tokens_(tokens),
      windowsLogin_(windowsLogin),
      accounts_(accounts),
      device_(device),
      session_(*this, api, tokens),
      profile_(*this, session_, api, tokens)
{
    connect(&api, &ApiClient::tokenExpired, this, &AuthService::handleTokenExpired);
    connect(&api, &ApiClient::accessTokenRefreshed, this, &AuthService::adoptRefreshedToken);
    init();
}

Task<> AuthService::init()
{
    const auto ticket = session_.current();
    accounts_.clearAll();
    std::optional<QString> token;
    QString error;
    bool lastSessionEnded = false;
    try {
        lastSessionEnded = co_await tokens_.startWindowsSession();
        co_await tokens_.migrateFromSharedPreferences();
        token = co_await tokens_.getToken();
    } catch (const SecretStoreError& failure) {
        logLine("Auth") << "Init error:" << failure.what();
        error = pickText("初始化失败", "初始化失敗", "Initialization failed.");
    }
    if (token && !token->isEmpty()) {
        co_await resumeStoredSession(ticket, *token);
    } else {
        co_await session_.failSignIn(ticket, error);
        // The last run's session ends here rather than at a sign-out, and leaves as much behind as an expiry.
        if (lastSessionEnded && session_.isCurrent(ticket))
            emit sessionEnded(SessionEnd::expired);
    }
    initializing_ = false;
}

Task<ApiResponse<>> AuthService::login(Credentials credentials, std::optional<SignInChoices> choices)
{
    QJsonObject body{{"username", credentials.username}, {"password", credentials.password}};
    if (credentials.byPhone)
        body.insert("by_phone", true);
    const auto ticket = session_.startSignIn();
    // Not repeated once it may have arrived: from a new device, each sign-in sends a code by SMS.
    const auto response = co_await api_.post(
        "auth/login", OrderedJson::of(withDevice(body), {"username", "by_phone", "password", "device_id",
                                                         "device_type", "device_name"}));
    logLine("Auth") << "Login response.code:" << response.code;
    co_return co_await signIn(ticket, response, {loginFailed, loginFailed, credentials.username, choices});
}

Task<ApiResponse<>> AuthService::verifyDeviceLockLogin(QString ticket, QString code,
                                                       std::optional<SignInChoices> choices)
{
    const auto generation = session_.current();
    const auto response =
        co_await api_.post("auth/device-lock/verify", OrderedJson().add("ticket", ticket).add("code", code));
    if (!response.isSuccess())
        co_return localizeAuthResponseMessage(response, verificationFailed);
    co_return co_await signIn(generation, response, {verificationFailed, verificationFailed, {}, choices});
}

Task<ApiResponse<>> AuthService::registerAccount(Registration registration)
{
    QJsonObject body{{"username", registration.username},
                     {"password", registration.password},
                     {"nickname", registration.nickname}};
    insertIfGiven(body, "phone", registration.phone);
    insertIfGiven(body, "phone_code", registration.phoneCode);
    if (!registration.inviteCode.isEmpty())
        body.insert("invite_code", registration.inviteCode);
    const auto ticket = session_.startSignIn();
    const auto ordered =
        OrderedJson::of(withDevice(body), {"username", "password", "nickname", "phone", "phone_code",
                                           "device_id", "device_type", "device_name", "invite_code"});
    const auto response = co_await api_.post("auth/register", ordered, {.skipAuthRecovery = true});
    co_return co_await signIn(ticket, response,
                              {registrationFailed, invalidRegistration, registration.username});
}

Task<bool> AuthService::loginWithToken(QString token, std::optional<SignInChoices> choices)
{
    const bool switching = state().user && api_.token() != token;
    const auto ticket = session_.startSignIn();
    if (token.isEmpty()) {
        co_await session_.failSignIn(ticket,
                                     pickText("二维码登录失败", "二維碼登入失敗", "QR login failed."));
        co_return false;
    }
    if (switching) {
        co_await tolerate(runHook(hooks_.clearPushToken),
                          "Failed to clear push token during account switch:");
        // The old account's services must be gone before any request can carry the new token.
        if (!co_await session_.end(ticket, SessionEnd::switched, {AuthStatus::loading}))
            co_return false;
    }
    const bool signedIn = co_await getCurrentUserWithToken(ticket, token, choices);
    if (signedIn && switching)
        tolerate(runHook(hooks_.registerPushToken), "Failed to register push token:");
    co_return signedIn;
}

Task<ApiResponse<>> AuthService::signIn(Ticket ticket, ApiResponse<> response, SignInRules rules)
{
    if (!response.isSuccess()) {
        response = localizeAuthResponseMessage(response, rules.refused);
        co_await session_.failSignIn(ticket,
                                     response.code == deviceLockChallengeCode ? QString() : response.message);
        co_return response;
    }
    const auto token = response.data["token"].tryString().value_or(QString());
    const auto user = ApiResponse<>(0, {}, response.data["user"]).read(readAccountOwner, "a sign-in").data;
    if (token.isEmpty() || !user) {
        logLine("Auth") << "Login parse error: the answer lacks the token or the user";
        co_await session_.failSignIn(ticket, pickText(rules.malformed));
        co_return ApiFailure{clientFailureCode, pickText(rules.malformed)};
    }

    const bool replacesToken = state().user && api_.token() != token;
    if (replacesToken && session_.isCurrent(ticket))
        co_await tolerate(runHook(hooks_.clearPushToken), "Failed to clear push token during login switch:");
    if (!co_await storeIfCurrent(ticket, token, *user, rules.choices))
        co_return failureOf(HttpFailure::cancelled);

    logLine("Auth") << "Login success!";
    if (state().user && !co_await session_.end(ticket, SessionEnd::switched, {AuthStatus::loading}))
        co_return failureOf(HttpFailure::cancelled);
    if (!rules.loginName.isEmpty())
        accounts_.upsert({user->uuid, token, user->nickname, user->avatar, rules.loginName, Clock::nowMs()});
    api_.setToken(token);
    if (!co_await session_.begin(ticket, *user))
        co_return failureOf(HttpFailure::cancelled);
    if (replacesToken)
        tolerate(runHook(hooks_.registerPushToken), "Failed to register push token:");
    co_return response;
}

/// The stored session opens with the user whom this device holds, so that the stored chats show at once: a
/// server that takes every packet and answers none would hold the start for minutes. The server's word on
/// the session follows whenever it comes, as at a sign-in with the token.
Task<> AuthService::resumeStoredSession(Ticket ticket, QString token)
{
    if (const auto stored = co_await tokens_.cachedOwnerOf(token); stored && session_.isCurrent(ticket)) {
        api_.setToken(token);
        co_await session_.begin(ticket, *stored);
    }
    // Does nothing once another sign-in or a sign-out has taken the session's place.
    co_await getCurrentUserWithToken(ticket, token);
}

Task<bool> AuthService::getCurrentUserWithToken(Ticket ticket, QString token,
                                                std::optional<SignInChoices> choices)
{
    if (!session_.isCurrent(ticket))
        co_return false;
    api_.setToken(token);
    const auto response = co_await api_.get("user/me", readAccountOwner, {.fresh = true});
    if (!session_.isCurrent(ticket))
        co_return false;

    // From here on the client's token counts: the request may have renewed it.
    auto user = response.isSuccess() ? response.data : std::nullopt;
    if (response.isRetryable()) {
        // A session that is open already stays open on the store's word until the server answers.
        if (isAuthenticated())
            co_return true;
        user = co_await tokens_.cachedOwnerOf(api_.token());
        if (!user) {
            co_await session_.failSignIn(ticket, pickText(networkError));
            co_return false;
        }
    }
    if (!user) {
        co_await logout();
        co_return false;
    }
    if (!co_await storeIfCurrent(ticket, api_.token(), *user, choices))
        co_return false;
    if (isAuthenticated() && state().user && state().user->uuid == user->uuid) {
        session_.publish({AuthStatus::authenticated, *user, api_.token()});
        if (!user->avatar.isEmpty())
            emit avatarWanted(user->avatar);
        co_return true;
    }
    co_return co_await session_.begin(ticket, *user);
}

/// Ends on a turn of its own, and tells whether the sign-in is still the newest. A session that cannot be
/// stored still serves for this run.
Task<bool> AuthService::storeIfCurrent(Ticket ticket, QString token, User user,
                                       std::optional<SignInChoices> choices)
{
    if (session_.isCurrent(ticket))
        co_await tolerate(tokens_.saveSession(token, user), "Failed to store the session:");
    if (choices && session_.isCurrent(ticket))
        co_await windowsLogin_.save(user.uuid, *choices);
    co_await nextTurn();
    co_return session_.isCurrent(ticket);
}

Task<> AuthService::logout()
{
    return signOut(false);
}

Task<> AuthService::signOutDevice()
{
    return signOut(true);
}

Task<> AuthService::signOut(bool callServer)
{
    const auto ticket = session_.startSignOut();
    // From here on the wipe is certain: should the process end before it is done, the next start does it.
    emit signOutAsked();
    if (!co_await signOutSteps(ticket, callServer))
        emit signOutDropped();
}

Task<bool> AuthService::signOutSteps(Ticket ticket, bool callServer)
{
    // The automatic sign-in goes first, so that a program ended while it leaves a meeting does not open the
    // account again at its next start.
    co_await windowsLogin_.save({}, {});
    if (callServer)
        accounts_.clearAll();
    co_await tolerate(runHook(hooks_.leaveBeforeEnd), "Failed to leave the meeting or end the call:");
    if (session_.isCurrent(ticket))
        co_await tolerate(runHook(hooks_.clearPushToken), "Failed to clear push token:");
    if (callServer && session_.isCurrent(ticket)) {
        const CancelToken cancel;
        co_await withDeadline(serverSignOutLimit,
                              api_.post("auth/logout", {}, {.cancel = cancel, .skipAuthRecovery = true}));
        cancel.cancel();
    }
    if (!session_.isCurrent(ticket))
        co_return false;

    // Also drops what began while the sign-out was waiting. The token that the server has just revoked may
    // still come back refused meanwhile, and that expiry must not take the place of the sign-out's wipe.
    const auto ending = session_.startSignOut();
    const auto cleared = tolerate(tokens_.clear(), "Failed to clear token storage:");
    const bool ended = co_await session_.end(ending, SessionEnd::signedOut, {AuthStatus::unauthenticated});
    co_await cleared;
    co_return ended;
}

Task<> AuthService::handleTokenExpired()
{
    // The server revokes the token during a sign-out, which must still go on to wipe the account's data.
    if (session_.isSigningOut())
        co_return;
    const auto ticket = session_.next();
    windowsLogin_.save({}, {});
    co_await tolerate(runHook(hooks_.leaveBeforeEnd), "Failed to leave the meeting or end the call:");
    tolerate(tokens_.clear(), "Failed to clear token storage:");
    tolerate(runHook(hooks_.clearPushToken), "Failed to clear push token after expiry:");
    co_await session_.end(ticket, SessionEnd::expired,
                          {.status = AuthStatus::unauthenticated, .error = sessionExpiredText()});
}

Task<> AuthService::ensureSessionRecoveredOnResume()
{
    const auto now = Clock::elapsed();
    const bool settled = isAuthenticated() || status() == AuthStatus::unauthenticated;
    if (!settled || initializing_ || recoveringOnResume_ || session_.isSigningOut() ||
        (lastResumeRecoveryAt_ && now - *lastResumeRecoveryAt_ < resumeRecoveryPause))
        co_return;
    lastResumeRecoveryAt_ = now;
    recoveringOnResume_ = true;
    const auto ticket = session_.current();
    try {
        co_await tokens_.migrateFromSharedPreferences();
        if (isAuthenticated())
            co_await api_.refreshTokenSilently();
        else if (const auto token = co_await tokens_.getToken(); token && !token->isEmpty())
            co_await getCurrentUserWithToken(ticket, *token);
    } catch (const SecretStoreError& error) {
        logLine("Auth") << "Session recovery on resume failed:" << error.what();
    }
    recoveringOnResume_ = false;
}

void AuthService::adoptRefreshedToken(const QString& token, const QString& previous)
{
    tolerate(tokens_.replaceToken(previous, token), "Failed to store the refreshed token:");
    accounts_.replaceToken(previous, token);
    if (state().token == previous)
        session_.publish({state().status, state().user, token, state().error});
}

QJsonObject AuthService::withDevice(QJsonObject body)
{
    body.insert("device_id", device_.getDeviceId());
    body.insert("device_type", desktopDeviceType);
    body.insert("device_name", device_.getDeviceName());
    return body;
}

} // namespace jorvex
