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
    return (data.has("list") ? data["list"] : data).list(&Json::object);
}

void FriendRequests::follow(WebSocketService& socket, AppLifecycle& lifecycle)
{
    const QString event = "friend_requests_changed";
    socket.registerHandler(event, this, [this](const Json& frame) {
        if (frame["accepted"].isTrue())
            contacts_.refresh();
    });
    triggers_.follow(socket, lifecycle, {event});
    refresh();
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
    const bool fetched = response.isSuccess() && guarded("Contacts", "Friend requests", [&] {
                             requests_ = parseFriendRequests(response.data);
                         });
    loaded_ = loaded_ || fetched;
    failed_ = !fetched;
    emit changed();
}

} // namespace jorvex
