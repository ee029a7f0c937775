#pragma once

#include "core/async/Coordination.h"
#include "core/network/ApiResponse.h"
#include "core/services/session/User.h"

#include <QObject>

namespace jorvex {

class ApiClient;
class AuthService;
class SessionSwitch;
class TokenStorage;

/// Only the members that are given change.
struct ProfileUpdate {
    std::optional<QString> nickname;
    std::optional<QString> username;
    std::optional<QString> avatar;
    std::optional<QString> bio;
    /// An emoji, or empty for none of one's own.
    std::optional<QString> emojiAvatar;
};

/// The signed-in user's own record: reloading it, updating it, and keeping the stored session and the
/// avatar cache in step. A reload never overwrites a newer update, and neither reaches another account.
class ProfileSync : public QObject {
public:
    ProfileSync(AuthService& auth, SessionSwitch& session, ApiClient& api, TokenStorage& tokens);

    /// A failure changes nothing.
    Task<> reload();
    /// A refusal carries the server's own text.
    Task<ApiResponse<User>> update(ProfileUpdate update);

private:
    Task<> replaceUser(User user);

    AuthService& auth_;
    SessionSwitch& session_;
    ApiClient& api_;
    TokenStorage& tokens_;
    /// Keeps a reload of the user from overwriting a newer profile update.
    Generation snapshotGuard_;
};

} // namespace jorvex
