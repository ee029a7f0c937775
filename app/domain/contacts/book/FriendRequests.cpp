#include "domain/contacts/book/FriendRequests.h"

#include "core/utils/Log.h"

namespace jorvex {

const Provider<FriendRequests> friendRequestsProvider{
    Lifetime::account, [] {
        auto requests = std::make_unique<FriendRequests>(apiClientProvider(), contactListProvider());
        if (!appContainer().accountId().isEmpty())
            requests->follow(webSocketServiceProvider(), appLifecycleProvider());
        return requests;
    }};

QList<QJsonObject> parseFriendRequests(const Json& data)
{
    const auto list = data.has("list") ? data["list"] : data;
    if (list.isNull())
        return {};
    if (!list.isArray())
        throw JsonError("好友申请格式错误");
    return list.list(&Json::object);
}

void FriendRequests::follow(WebSocketService& socket, AppLifecycle& lifecycle)
{
    const QString event = "friend_requests_changed";
    socket.registerHandler(event, this, [this](const Json& frame) {
        if (frame["accepted"].isTrue())
            contacts_.refresh();
    });
    triggers_.follow(socket, lifecycle, {event}, refresh());
}

int FriendRequests::pendingCount() const
{
    return int(std::ranges::count_if(requests_, [](const Json& request) {
        return request["incoming"].isTrue() && request["status"].tryString() == "pending";
    }));
}

Task<> FriendRequests::fetch()
{
    const auto response = co_await api_.get(ApiPath("contact/requests"), {.fresh = true});
    QString failure;
    if (!response.isSuccess()) {
        failure = "好友申请加载失败：" + QString::number(response.code);
    } else {
        try {
            requests_ = parseFriendRequests(response.data);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    if (!failure.isEmpty())
        logLine("Contacts") << "Friend requests failed:" << failure;
    loaded_ = loaded_ || failure.isEmpty();
    failure_ = failure;
    emit changed();
}

} // namespace jorvex
