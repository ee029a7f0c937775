#include "domain/people/BlockList.h"

#include "core/network/ApiConfig.h"
#include "core/utils/Log.h"

namespace jorvex {

const Provider<BlockList> blockListProvider{Lifetime::account, [] {
                                                auto list = std::make_unique<BlockList>(apiClientProvider());
                                                if (!appContainer().accountId().isEmpty())
                                                    list->follow(webSocketServiceProvider());
                                                return list;
                                            }};

BlockedUser BlockedUser::fromJson(const Json& json)
{
    BlockedUser user;
    user.id = json["id"].idText();
    user.userId = json["user_id"].orElse(json["blocked_user_id"]).idText();
    user.username = json["username"].string();
    const auto nickname = json["nickname"].string();
    user.displayName = nickname.isEmpty() ? user.username : nickname;
    if (const auto avatar = ApiConfig::getMediaUrl(json["avatar"].text()); !avatar.isEmpty())
        user.avatar = avatar;
    return user;
}

bool saysAlreadyBlocked(const QString& serverMessage)
{
    for (const auto* phrase : {"该用户已在黑名单中", "已经屏蔽该用户", "已屏蔽该用户"})
        if (serverMessage.contains(QString::fromUtf8(phrase)))
            return true;
    const auto lower = serverMessage.toLower();
    return lower.contains("already") && lower.contains("block");
}

const char* const unblockFirst = "请先将对方移出黑名单";

bool saysBlockedFriendship(const QString& serverMessage)
{
    return serverMessage == QString::fromUtf8(unblockFirst) ||
           serverMessage == QStringLiteral("对方已将你加入黑名单，无法添加好友");
}

void BlockList::follow(WebSocketService& socket)
{
    socket.registerHandler("blocked_users_changed", this, [this](const Json& frame) {
        const auto userId = frame["user_id"].idText();
        const auto blocked = frame["is_blocked"].tryBoolean();
        if (!userId.isEmpty() && blocked)
            remember(userId, *blocked);
    });
}

Task<ApiResponse<>> BlockList::block(QString userId)
{
    auto response = co_await api_.post(ApiPath("user/blocked"), QJsonObject{{"user_id", userId}});
    if (!response.isSuccess() && saysAlreadyBlocked(response.message))
        response = ApiResponse<>(0, response.message);
    if (response.isSuccess())
        remember(userId, true);
    co_return response;
}

Task<ApiResponse<>> BlockList::unblock(QString userId)
{
    const auto response = co_await api_.remove(ApiPath("user/blocked") / userId);
    if (response.isSuccess())
        remember(userId, false);
    co_return response;
}

Task<ApiResponse<bool>> BlockList::check(QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty())
        co_return ApiFailure{clientFailureCode, "no user to check"};
    const auto response =
        co_await api_.get(ApiPath("user/blocked/check").with("user_id", userId), {.fresh = true});
    if (!response.isSuccess())
        co_return response.failure();
    const auto blocked = response.data["is_blocked"].tryBoolean();
    if (!blocked)
        co_return ApiFailure{1,
                             "the answer says nothing of a block"}; // a refusal of sorts, not a lost answer
    remember(userId, *blocked);
    co_return ApiResponse<bool>(0, response.message, *blocked);
}

Task<ApiResponse<QList<BlockedUser>>> BlockList::load()
{
    const auto response = co_await api_.get(ApiPath("user/blocked"), {.fresh = true});
    auto users = response.read(
        [](const Json& data) {
            return data["list"].isNull() ? QList<BlockedUser>() : data["list"].list(&BlockedUser::fromJson);
        },
        "the block list");
    if (users.isSuccess()) {
        users_ = *users.data;
        for (const auto& user : users_)
            known_.insert(user.userId, true);
        emit listChanged();
    }
    co_return users;
}

std::optional<bool> BlockList::known(const QString& userId) const
{
    const auto found = known_.constFind(userId);
    return found == known_.cend() ? std::nullopt : std::optional(*found);
}

void BlockList::remember(const QString& userId, bool blocked)
{
    const bool wasKnown = known_.contains(userId);
    const bool was = known_.value(userId);
    known_.insert(userId, blocked);
    if (!blocked)
        users_.removeIf([&](const BlockedUser& user) { return user.userId == userId; });
    if (!wasKnown || was != blocked)
        emit changed(userId, blocked);
}

} // namespace jorvex
