#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Blocks.h"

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
    const QJsonObject event{{"chat_id", chat.uuid},
                            {"user_id", user.uuid},
                            {"user_name", user.nickname},
                            {"action", data["action"]}};
    // Whoever has blocked the typist hears nothing from them, as they get no message from them.
    const auto& blocks = backend.state<Blocks>();
    for (const auto& member : chat.members) {
        if (member.userId != user.uuid && !blocks.blocks(member.userId, user.uuid))
            backend.push(member.userId, "typing", event);
    }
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
