/*
 * Keeps the unread state of each user's assistant boxes and is the entry through which new items
 * get into them. A box belongs to one user and one kind, and holds items oldest first, with a read
 * mark per device. Adding an item appends it and pushes a change event; clients then read the
 * summary, which marking as read also returns.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Assistant.h"

namespace jorvex::devserver {

QJsonObject assistantItemJson(const AssistantItem& item, const QString& deviceId)
{
    return {{"id", item.id},
            {"text", item.text},
            {"name", item.name},
            {"size", item.size},
            {"request_id", item.requestId},
            {"mine", item.deviceId == deviceId},
            {"created_at", wireTime(item.createdAt)}};
}

namespace {

Response summary(const QString& kind, Request& request)
{
    const auto& box = request.backend.state<Assistants>().box(request.userId(), kind);
    const auto deviceId = request.session().device.id;
    // A device with no mark yet reads as 0, so every item from other devices counts as unread.
    // With items 4 and 6 from a phone, 5 from this device and a mark of 4, the count is 1.
    const auto readId = box.readIds.value(deviceId);
    const qint64 unread = std::ranges::count_if(
        box.items, [&](const AssistantItem& item) { return item.id > readId && item.deviceId != deviceId; });
    return QJsonObject{
        {"latest", box.items.isEmpty() ? QJsonValue() : assistantItemJson(box.items.last(), deviceId)},
        {"unread_count", unread},
        {"read_id", readId}};
}

Response markRead(const QString& kind, Request& request)
{
    auto& box = request.backend.state<Assistants>().box(request.userId(), kind);
    const auto id = request.integer("id");
    require(findBy(box.items, &AssistantItem::id, id), {404, "消息不存在"});
    auto& readId = box.readIds[request.session().device.id];
    // The mark only moves forward: a late request for item 3 after one for 7 leaves it at 7.
    readId = std::max(readId, id);
    return summary(kind, request);
}

} // namespace

qint64 addAssistantItem(Backend& backend, const QString& userId, const QString& kind, AssistantItem item)
{
    auto& assistants = backend.state<Assistants>();
    auto& box = assistants.box(userId, kind);
    if (!item.requestId.isEmpty()) {
        // A repeated request id returns before anything is numbered, stored or pushed, which makes
        // a resend harmless. The match covers this box only.
        if (const auto* known = findBy(box.items, &AssistantItem::requestId, item.requestId))
            return known->id;
    }
    // One counter serves all users and both kinds, so an id alone tells items of different boxes
    // apart.
    item.id = ++assistants.lastItemId;
    item.createdAt = now();
    box.items.append(item);
    backend.push(userId, "file_assistant_changed");
    return item.id;
}

QString assistantKindOfTarget(const QString& target)
{
    // Any other target gives a null string, which callers can test for.
    return target == "assistant" ? "file-assistant" : target == "self-chat" ? "self-chat" : QString();
}

void addAssistantEndpoints(Routes& routes)
{
    // The kind is a QString so that the paths can be joined with +; std::bind_front stores its own
    // copy for each handler.
    for (const QString kind : {"file-assistant", "self-chat"}) {
        routes.get("/chat/" + kind + "/summary", std::bind_front(summary, kind));
        routes.post("/chat/" + kind + "/read", std::bind_front(markRead, kind));
    }
}

} // namespace jorvex::devserver
