#include "core/services/session/ProfileSync.h"

#include "core/network/ApiClient.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SessionSteps.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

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

ProfileSync::ProfileSync(AuthService& auth, SessionSwitch& session, ApiClient& api, TokenStorage& tokens)
    : auth_(auth), session_(session), api_(api), tokens_(tokens)
{
}

Task<> ProfileSync::reload()
{
    const auto ticket = session_.current();
    const auto snapshot = snapshotGuard_.current();
    const auto response = co_await api_.get("user/me", &User::fromJson, {.fresh = true});
    if (!response.isSuccess() || !response.data)
        logLine("Auth") << "Get current user failed:" << response.message;
    else if (session_.isCurrent(ticket) && snapshotGuard_.isCurrent(snapshot))
        co_await replaceUser(*response.data);
}

Task<ApiResponse<User>> ProfileSync::update(ProfileUpdate update)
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
    const auto ticket = session_.current();
    const auto snapshot = snapshotGuard_.next();
    const auto response = co_await api_.put("user/me", body, &User::fromJson);
    const auto& user = session_.state().user;
    if (!response.isSuccess() || !user || !session_.isCurrent(ticket) || !snapshotGuard_.isCurrent(snapshot))
        co_return response;

    snapshotGuard_.next();
    if (update.avatar && !user->avatar.isEmpty())
        emit auth_.avatarReplaced(user->avatar);
    co_await replaceUser(response.data.value_or(withUpdate(*user, update)));
    co_return response;
}

Task<> ProfileSync::replaceUser(User user)
{
    if (!auth_.isAuthenticated() || user.uuid != auth_.userId())
        co_return;
    const auto& state = session_.state();
    const auto stored = tolerate(tokens_.saveSession(state.token, user), "Failed to store the session:");
    if (!user.avatar.isEmpty())
        emit auth_.avatarWanted(user.avatar);
    session_.publish({AuthStatus::authenticated, user, state.token});
    co_await stored;
}

} // namespace jorvex
