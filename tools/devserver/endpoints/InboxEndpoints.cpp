/*
 * Builds the chat list afresh on each request and changes the flags it is built from. Those flags
 * sit in the caller's Member record inside each chat, so a change shows in the next list without
 * further work. The handlers also push an event, so that the user's other devices can follow.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"

// A user's own view of their chats: the list, and the switches of its rows.
namespace jorvex::devserver {
namespace {

struct Row {
    const Chat* chat;
    const Member* member;
    const Message* last;

    // The tuple is compared from left to right and list sorts it with the greatest first: pinned
    // chats lead, then the latest activity counts, and the id settles equal times, so pages do not
    // shift between calls. A pinned chat quiet since Monday stands above an unpinned one written
    // to today. A chat with no visible message counts from its creation.
    auto rank() const
    {
        return std::tuple(member->pinned, last ? last->createdAt : chat->createdAt, chat->id);
    }
};

const Message* lastSeenBy(const Chat& chat, const Member& member)
{
    // The newest message of the chat may be one this member does not see, so the search runs
    // backwards to the first that is visible. It gives null when there is none, and the row then
    // has no last_msg fields apart from the seq.
    const auto found = std::find_if(chat.messages.rbegin(), chat.messages.rend(),
                                    [&](const Message& message) { return member.sees(message); });
    return found == chat.messages.rend() ? nullptr : &*found;
}

QJsonObject rowJson(Backend& backend, const Row& row)
{
    const auto& [chat, member, last] = row;
    QJsonObject json{{"id", chat->id},
                     {"chat_id", chat->uuid},
                     {"type", int(chat->kind)},
                     {"name", chat->name},
                     {"avatar", chat->avatar},
                     {"member_count", chat->members.size()},
                     {"last_msg_seq", chat->lastSeq()},
                     {"unread_count", chat->unreadCount(*member)},
                     {"is_pinned", member->pinned},
                     {"is_muted", member->notificationsOff},
                     {"is_self", chat->isSelf()}};
    // Other members get neither key, so a client must read a missing count as no count and not
    // expect zero.
    if (member->isAdmin())
        json = merged(json, {{"pending_request", !chat->joinRequests.isEmpty()},
                             {"pending_request_count", chat->joinRequests.size()}});
    if (last)
        json = merged(json, {{"last_msg_text", previewText(*last)},
                             {"last_msg_sender", nameInChat(backend, *chat, last->senderId)},
                             {"last_msg_time", wireTime(last->createdAt)},
                             {"last_msg_type", last->isRevoked() ? messageType::text : last->type}});
    const auto* peer = directPeer(backend, *chat, member->userId);
    if (!peer)
        return json;
    return merged(merged(json, peerLooks(backend, *peer, member->userId)),
                  {{"target_id", peer->id}, {"target_uuid", peer->uuid}});
}

Response list(Request& request)
{
    const auto userId = request.userId();
    const bool includeSelf = request.queryInteger("include_self") == 1;
    QList<Row> rows;
    for (const auto& chat : request.backend.chats().all) {
        const auto* member = chat.findMember(userId);
        // The row keeps pointers to the chat and its member, so no chat or member may be added or
        // removed before the rows have become JSON.
        if (member && !member->hidden && (includeSelf || !chat.isSelf()))
            rows.append({&chat, member, lastSeenBy(chat, *member)});
    }
    std::ranges::sort(rows, std::greater(), &Row::rank);
    QJsonArray json;
    for (const auto& row : rows)
        json.append(rowJson(request.backend, row));
    return request.page(json);
}

void tellOtherDevices(Request& request, const QString& type, const QJsonObject& fields = {})
{
    request.backend.push(request.userId(), type, merged(fields, {{"chat_id", request.chat().uuid}}),
                         request.session().id);
}

void markAllRead(const Chat& chat, Member& member)
{
    member.readSeq = chat.lastSeq();
    member.markedUnread = false;
}

// Makes the handler for one switch. It flips the stored value instead of taking one from the
// request, so sending the same request twice restores the first state; the answer tells the client
// which state now holds.
Routes::Handler toggle(bool Member::* field, const QString& key)
{
    return [field, key](Request& request) -> Response {
        auto& member = request.member();
        member.*field = !(member.*field);
        tellOtherDevices(request, "chat_update");
        return QJsonObject{{key, member.*field}};
    };
}

Response toggleUnread(Request& request)
{
    const auto& chat = request.chat();
    auto& member = request.member();
    // One route does both directions: anything unread is marked read, otherwise the chat is marked
    // unread by hand. The event type is chosen after the change, when markedUnread already tells
    // which way it went.
    if (chat.unreadCount(member) > 0)
        markAllRead(chat, member);
    else
        member.markedUnread = true;
    tellOtherDevices(request, member.markedUnread ? "chat_update" : "read_sync");
    return QJsonObject{{"unread_count", chat.unreadCount(member)}};
}

Response hide(Request& request)
{
    auto& member = request.member();
    // The pin and the unread state go along with the row, so neither is left over if the chat is
    // shown again.
    member.hidden = true;
    member.pinned = false;
    markAllRead(request.chat(), member);
    tellOtherDevices(request, "chat_hidden");
    return {};
}

// Deletes no message: it moves the member's clearedSeq up to the end, so with 50 as the last seq
// both clearedSeq and readSeq become 50. The member is a parameter because clearBoth runs this for
// each side and not only for the caller.
void clearHistory(Request& request, Member& member)
{
    const auto& chat = request.chat();
    member.clearedSeq = chat.lastSeq();
    markAllRead(chat, member);
    request.backend.push(member.userId, "chat_history_cleared",
                         {{"chat_id", chat.uuid}, {"cleared_at", wireTime(now())}});
}

Response clear(Request& request)
{
    clearHistory(request, request.member());
    return {};
}

Response clearBoth(Request& request)
{
    auto& chat = request.chat();
    request.member();
    // This has to stand before the loop, or one member could clear a group for everybody.
    require(chat.kind == ChatKind::direct, {400, "私聊会话不存在或不可用"});
    for (auto& member : chat.members)
        clearHistory(request, member);
    // Pins belong to the chat and not to a member, so clear leaves them alone and they go only
    // when all sides are cleared.
    chat.pinnedMsgIds.clear();
    return {};
}

} // namespace

void addInboxEndpoints(Routes& routes)
{
    routes.get("/chat/list", list);
    routes.post("/chat/:chat/pin", toggle(&Member::pinned, "is_pinned"));
    routes.post("/chat/:chat/mute-chat", toggle(&Member::notificationsOff, "is_muted"));
    routes.post("/chat/:chat/toggle-unread", toggleUnread);
    routes.post("/chat/:chat/hide", hide);
    routes.post("/chat/:chat/clear", clear);
    routes.post("/chat/:chat/clear-both", clearBoth);
}

} // namespace jorvex::devserver
