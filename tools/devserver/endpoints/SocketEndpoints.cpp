#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

std::optional<QJsonObject> ping(Backend&, User&, const QJsonObject&)
{
    return QJsonObject{{"type", "pong"}, {"time", now().toMSecsSinceEpoch()}};
}

std::optional<QJsonObject> typing(Backend& backend, User& user, const QJsonObject& data)
{
    auto& chat = backend.chats().chat(data["chat_id"].toString());
    chat.member(user.uuid);
    backend.pushToChat(chat, "typing",
                       {{"user_id", user.uuid}, {"user_name", user.nickname}, {"action", data["action"]}},
                       user.uuid);
    return std::nullopt;
}

std::optional<QJsonObject> online(Backend& backend, User&, const QJsonObject& data)
{
    QJsonObject flags;
    for (const auto& id : data["user_ids"].toArray()) {
        const auto* user = backend.accounts().findUser(id.toString());
        flags[id.toString()] = user && backend.sockets().isOnline(user->uuid);
    }
    return QJsonObject{{"type", "online_status"}, {"data", flags}};
}

} // namespace

// "subscribe" needs no handler: a chat's events go to all of its members.
void addSocketEndpoints(Routes& routes)
{
    routes.frame("ping", ping);
    routes.frame("typing", typing);
    routes.frame("online", online);
}

} // namespace jorvex::devserver
