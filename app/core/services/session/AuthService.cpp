#include "core/services/session/AuthService.h"

#include "core/async/Await.h"
#include "core/network/Envelope.h"
#include "core/services/session/AuthTexts.h"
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

/// Waits for a step whose failure must not stop what follows.
Task<> tolerate(Task<> step, const char* complaint)
{
    try {
        co_await step;
    } catch (const std::exception& error) {
        logLine("Auth") << complaint << error.what();
    } catch (const TaskAbandoned&) {
        logLine("Auth") << complaint << "its service is gone";
    }
}

Task<> run(std::function<Task<>()> hook)
{
    if (hook)
        co_await hook();
}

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

/// For a server that confirms an update without sending the user back.
User withUpdate(User user, const ProfileUpdate& update)
{
    user.nickname = update.nickname.value_or(user.nickname);
    user.username = update.username.value_or(user.username);
    user.bio = update.bio.value_or(user.bio);
    user.emojiAvatar = update.emojiAvatar.value_or(user.emojiAvatar);
    if (update.avatar)
        user.avatar = ApiConfig::getMediaUrl(*update.avatar);
    return user;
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
    : api_(api), tokens_(tokens), windowsLogin_(windowsLogin), accounts_(accounts), device_(device)
{
    connect(&api, &ApiClient::tokenExpired, this, &AuthService::handleTokenExpired);
    connect(&api, &ApiClient::accessTokenRefreshed, this, &AuthService::adoptRefreshedToken);
    init();
}

Task<> AuthService::init()
{
    const auto ticket = loginGeneration_.current();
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
        co_await getCurrentUserWithToken(ticket, *token);
        co_return;
    }
    co_await failSignIn(ticket, error);
    // The last run's session ends here rather than at a sign-out, and leaves as much behind as an expiry.
    if (lastSessionEnded && loginGeneration_.isCurrent(ticket))
        emit sessionEnded(SessionEnd::expired);
}

Task<ApiResponse<>> AuthService::login(Credentials credentials, std::optional<SignInChoices> choices)
{
    QJsonObject body{{"username", credentials.username}, {"password", credentials.password}};
    if (credentials.byPhone)
        body.insert("by_phone", true);
    const auto ticket = startSignIn();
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
    const auto generation = loginGeneration_.current();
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
    const auto ticket = startSignIn();
    const auto ordered =
        OrderedJson::of(withDevice(body), {"username", "password", "nickname", "phone", "phone_code",
                                           "device_id", "device_type", "device_name", "invite_code"});
    const auto response = co_await api_.post("auth/register", ordered, {.skipAuthRecovery = true});
    co_return co_await signIn(ticket, response,
                              {registrationFailed, invalidRegistration, registration.username});
}

Task<bool> AuthService::loginWithToken(QString token, std::optional<SignInChoices> choices)
{
    const bool switching = state_.user && api_.token() != token;
    const auto ticket = startSignIn();
    if (token.isEmpty()) {
        co_await failSignIn(ticket, pickText("二维码登录失败", "二維碼登入失敗", "QR login failed."));
        co_return false;
    }
    if (switching) {
        co_await tolerate(run(hooks_.clearPushToken), "Failed to clear push token during account switch:");
        // The old account's services must be gone before any request can carry the new token.
        if (!co_await endSession(ticket, SessionEnd::switched, {AuthStatus::loading}))
            co_return false;
    }
    const bool signedIn = co_await getCurrentUserWithToken(ticket, token, choices);
    if (signedIn && switching)
        tolerate(run(hooks_.registerPushToken), "Failed to register push token:");
    co_return signedIn;
}

AuthService::Ticket AuthService::startSignIn()
{
    // The sign-out stops here, but its session must not come back should this sign-in fail.
    if (isSigningOut())
        tolerate(tokens_.clear(), "Failed to clear token storage:");
    const auto ticket = loginGeneration_.next();
    publish({AuthStatus::loading, state_.user, state_.token});
    return ticket;
}

Task<ApiResponse<>> AuthService::signIn(Ticket ticket, ApiResponse<> response, SignInRules rules)
{
    if (!response.isSuccess()) {
        response = localizeAuthResponseMessage(response, rules.refused);
        co_await failSignIn(ticket, response.code == deviceLockChallengeCode ? QString() : response.message);
        co_return response;
    }
    const auto token = response.data["token"].tryString().value_or(QString());
    const auto user = ApiResponse<>(0, {}, response.data["user"]).read(readAccountOwner, "a sign-in").data;
    if (token.isEmpty() || !user) {
        logLine("Auth") << "Login parse error: the answer lacks the token or the user";
        co_await failSignIn(ticket, pickText(rules.malformed));
        co_return ApiFailure{clientFailureCode, pickText(rules.malformed)};
    }

    const bool replacesToken = state_.user && api_.token() != token;
    if (replacesToken && loginGeneration_.isCurrent(ticket))
        co_await tolerate(run(hooks_.clearPushToken), "Failed to clear push token during login switch:");
    if (!co_await storeIfCurrent(ticket, token, *user, rules.choices))
        co_return failureOf(HttpFailure::cancelled);

    logLine("Auth") << "Login success!";
    if (state_.user && !co_await endSession(ticket, SessionEnd::switched, {AuthStatus::loading}))
        co_return failureOf(HttpFailure::cancelled);
    if (!rules.loginName.isEmpty())
        accounts_.upsert({user->uuid, token, user->nickname, user->avatar, rules.loginName, Clock::nowMs()});
    api_.setToken(token);
    if (!co_await beginSession(ticket, *user))
        co_return failureOf(HttpFailure::cancelled);
    if (replacesToken)
        tolerate(run(hooks_.registerPushToken), "Failed to register push token:");
    co_return response;
}

Task<> AuthService::failSignIn(Ticket ticket, QString error)
{
    const AuthState failed{.status = AuthStatus::unauthenticated, .error = error};
    if (state_.user) {
        co_await endSession(ticket, SessionEnd::switched, failed);
        co_return;
    }
    co_await nextTurn();
    if (!loginGeneration_.isCurrent(ticket))
        co_return;
    api_.setToken({});
    publish(failed);
}

Task<bool> AuthService::getCurrentUserWithToken(Ticket ticket, QString token,
                                                std::optional<SignInChoices> choices)
{
    if (!loginGeneration_.isCurrent(ticket))
        co_return false;
    api_.setToken(token);
    const auto response = co_await api_.get("user/me", readAccountOwner, {.fresh = true});
    if (!loginGeneration_.isCurrent(ticket))
        co_return false;

    // From here on the client's token counts: the request may have renewed it.
    auto user = response.isSuccess() ? response.data : std::nullopt;
    if (response.isRetryable()) {
        user = co_await tokens_.cachedOwnerOf(api_.token());
        if (!user) {
            co_await failSignIn(ticket, pickText(networkError));
            co_return false;
        }
    }
    if (!user) {
        co_await logout();
        co_return false;
    }
    if (!co_await storeIfCurrent(ticket, api_.token(), *user, choices))
        co_return false;
    co_return co_await beginSession(ticket, *user);
}

/// Ends on a turn of its own, and tells whether the sign-in is still the newest. A session that cannot be
/// stored still serves for this run.
Task<bool> AuthService::storeIfCurrent(Ticket ticket, QString token, User user,
                                       std::optional<SignInChoices> choices)
{
    if (loginGeneration_.isCurrent(ticket))
        co_await tolerate(tokens_.saveSession(token, user), "Failed to store the session:");
    if (choices && loginGeneration_.isCurrent(ticket))
        co_await windowsLogin_.save(user.uuid, *choices);
    co_await nextTurn();
    co_return loginGeneration_.isCurrent(ticket);
}

Task<> AuthService::getCurrentUser()
{
    const auto ticket = loginGeneration_.current();
    const auto snapshot = snapshotGuard_.current();
    const auto response = co_await api_.get("user/me", &User::fromJson, {.fresh = true});
    if (!response.isSuccess() || !response.data)
        logLine("Auth") << "Get current user failed:" << response.message;
    else if (loginGeneration_.isCurrent(ticket) && snapshotGuard_.isCurrent(snapshot))
        co_await replaceUser(*response.data);
}

Task<ApiResponse<User>> AuthService::updateProfile(ProfileUpdate update)
{
    OrderedJson body;
    for (const auto& [key, value] : {std::pair("nickname", &update.nickname),
                                     {"username", &update.username},
                                     {"avatar", &update.avatar},
                                     {"bio", &update.bio},
                                     {"emoji_avatar", &update.emojiAvatar}}) {
        if (*value)
            body.add(key, **value);
    }
    const auto ticket = loginGeneration_.current();
    const auto snapshot = snapshotGuard_.next();
    const auto response = co_await api_.put("user/me", body, &User::fromJson);
    if (!response.isSuccess() || !state_.user || !loginGeneration_.isCurrent(ticket) ||
        !snapshotGuard_.isCurrent(snapshot))
        co_return response;

    snapshotGuard_.next();
    if (update.avatar && !state_.user->avatar.isEmpty())
        emit avatarReplaced(state_.user->avatar);
    co_await replaceUser(response.data.value_or(withUpdate(*state_.user, update)));
    co_return response;
}

Task<> AuthService::replaceUser(User user)
{
    if (!isAuthenticated() || user.uuid != userId())
        co_return;
    const auto stored = tolerate(tokens_.saveSession(state_.token, user), "Failed to store the session:");
    if (!user.avatar.isEmpty())
        emit avatarWanted(user.avatar);
    publish({AuthStatus::authenticated, user, state_.token});
    co_await stored;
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
    const auto ticket = loginGeneration_.next();
    signOutTicket_ = ticket;
    co_await tolerate(run(hooks_.endCall), "Failed to end the call:");
    co_await windowsLogin_.save({}, {});
    if (callServer)
        accounts_.clearAll();
    if (loginGeneration_.isCurrent(ticket))
        co_await tolerate(run(hooks_.clearPushToken), "Failed to clear push token:");
    if (callServer && loginGeneration_.isCurrent(ticket)) {
        const CancelToken cancel;
        co_await withDeadline(serverSignOutLimit,
                              api_.post("auth/logout", {}, {.cancel = cancel, .skipAuthRecovery = true}));
        cancel.cancel();
    }
    if (!loginGeneration_.isCurrent(ticket))
        co_return;

    // Also drops what began while the sign-out was waiting.
    const auto ending = loginGeneration_.next();
    const auto cleared = tolerate(tokens_.clear(), "Failed to clear token storage:");
    co_await endSession(ending, SessionEnd::signedOut, {AuthStatus::unauthenticated});
    co_await cleared;
}

Task<> AuthService::handleTokenExpired()
{
    // The server revokes the token during a sign-out, which must still go on to wipe the account's data.
    if (isSigningOut())
        co_return;
    const auto ticket = loginGeneration_.next();
    co_await tolerate(run(hooks_.endCall), "Failed to end the call:");
    windowsLogin_.save({}, {});
    tolerate(tokens_.clear(), "Failed to clear token storage:");
    tolerate(run(hooks_.clearPushToken), "Failed to clear push token after expiry:");
    co_await endSession(ticket, SessionEnd::expired,
                        {.status = AuthStatus::unauthenticated, .error = sessionExpiredText()});
}

Task<> AuthService::ensureSessionRecoveredOnResume()
{
    const auto now = Clock::elapsed();
    const bool settled = isAuthenticated() || status() == AuthStatus::unauthenticated;
    if (!settled || recoveringOnResume_ || isSigningOut() ||
        (lastResumeRecoveryAt_ && now - *lastResumeRecoveryAt_ < resumeRecoveryPause))
        co_return;
    lastResumeRecoveryAt_ = now;
    recoveringOnResume_ = true;
    const auto ticket = loginGeneration_.current();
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
    if (state_.token == previous)
        publish({state_.status, state_.user, token, state_.error});
}

QJsonObject AuthService::withDevice(QJsonObject body)
{
    body.insert("device_id", device_.getDeviceId());
    body.insert("device_type", desktopDeviceType);
    body.insert("device_name", device_.getDeviceName());
    return body;
}

Task<bool> AuthService::beginSession(Ticket ticket, User user)
{
    if (!co_await appContainer().setAccount(user.uuid,
                                            [this, ticket] { return loginGeneration_.isCurrent(ticket); }))
        co_return false;
    const auto previous = std::exchange(state_, {AuthStatus::authenticated, user, api_.token()});
    emit stateChanged(AuthState(state_), previous);
    if (!user.avatar.isEmpty())
        emit avatarWanted(user.avatar);
    co_return true;
}

Task<bool> AuthService::endSession(Ticket ticket, SessionEnd reason, AuthState state)
{
    if (!co_await appContainer().setAccount({},
                                            [this, ticket] { return loginGeneration_.isCurrent(ticket); }))
        co_return false;
    const auto previous = std::exchange(state_, state);
    api_.setToken({});
    emit sessionEnded(reason);
    emit stateChanged(state, previous);
    co_return true;
}

void AuthService::publish(const AuthState& state)
{
    if (const auto previous = std::exchange(state_, state); previous != state)
        emit stateChanged(state, previous);
}

} // namespace jorvex
