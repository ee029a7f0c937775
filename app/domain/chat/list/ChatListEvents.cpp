/*
 * Registers socket handlers and turns events about chats and their people into changes of rows,
 * typing entries and cached details. Events that merely name a chat are driven by the chatNotices
 * table, whose effect bits one shared handler carries out; those with more to read have methods of
 * their own. Some handlers write to the rows straight from the frame, others invalidate an entry
 * or ask the loader for a fresh list. Nothing arrives until listen has been called.
 */
#include "domain/chat/list/ChatListEvents.h"

#include "core/network/ApiConfig.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatConversions.h"
#include "domain/chat/list/ChatEntries.h"

namespace jorvex {
namespace {

// How many rows from the top are offered for catch-up after a reconnect: of 100 rows the first 40,
// of 12 rows all 12.
constexpr int catchUpLimit = 40;

// Bits that a notice combines, so each value must stay a distinct power of two. For example,
// removeRow | closeViews is 17, and 17 & refetchDetail is 0.
enum Effect {
    logOnly = 0,
    removeRow = 1,
    refetchDetail = 2,
    refetchMembers = 4,
    reloadList = 8,
    // The user is out of the chat, so whatever still shows it is closed.
    closeViews = 16,
};

/// An event that only names a conversation, and what follows from it.
struct ChatNotice {
    const char* type;
    int effects;
    // The chat id is appended directly, so the text must end in its own separator.
    const char* logText;
};

// A new entry is enough to have an event handled, since listenForChatNotices walks the whole
// table. The deleted and hidden notices leave out closeViews, so they drop the row without
// emitting chatLost.
constexpr ChatNotice chatNotices[] = {
    {"read", logOnly, "Received read receipt for chat: "},
    {"chat_deleted", removeRow, "Chat deleted: "},
    {"chat_hidden", removeRow, "Chat hidden on another device, syncing: "},
    {"chat_left", removeRow | closeViews, "Chat left: "},
    {"chat_dissolved", removeRow | closeViews, "Chat dissolved by admin: chatId="},
    {"removed_from_chat", removeRow | closeViews, "Removed from chat by admin: chatId="},
    {"join_approved", refetchDetail | reloadList, "Join request approved for chat: "},
    {"join_rejected", refetchDetail, "Join request rejected for chat: "},
    {"chat_update", refetchDetail | refetchMembers | reloadList, "Chat updated: "},
    {"chat_permissions_updated", refetchDetail | refetchMembers, "Chat permissions updated: chatId="},
    {"chat_owner_transferred", refetchDetail | refetchMembers | reloadList,
     "Chat owner transferred: chatId="},
    {"chat_ban_status_changed", refetchDetail | reloadList, "Chat ban status changed: chatId="},
};

/// Some events carry their fields inside "message", others beside their type.
QString payloadText(const Json& frame, const char* key)
{
    // The nested field wins: with "a" inside "message" and "b" beside the type, the result is "a".
    return frame["message"][key].orElse(frame[key]).string();
}

} // namespace

ChatListEvents::ChatListEvents(ChatRows& rows, TypingTracker& typing, ChatListLoader& loader,
                               const LiveAlerts& alerts, AuthService& auth)
    : rows_(rows), typing_(typing), loader_(loader), alerts_(alerts), auth_(auth)
{
}

void ChatListEvents::listen(WebSocketService& socket)
{
    // Binds a member function to this object, so that each handler below needs to take only the
    // frame.
    const auto on = [&](const QString& type, void (ChatListEvents::*handler)(const Json&)) {
        socket.registerHandler(type, this, std::bind_front(handler, this));
    };
    on("typing", &ChatListEvents::onTyping);
    on("new_chat", &ChatListEvents::onNewChat);
    on("profile_updated", &ChatListEvents::onOwnProfileUpdated);
    on("user_profile", &ChatListEvents::onUserProfile);
    on("user_status", &ChatListEvents::onUserStatus);
    on("member_mute_status_changed", &ChatListEvents::onMemberMuted);
    // The coroutine is started but not awaited, so the handler returns before the refresh is done.
    socket.registerHandler("reconnected", this, [this](const Json&) { resumeAfterReconnect(); });
    listenForChatNotices(socket);
}

void ChatListEvents::listenForChatNotices(WebSocketService& socket)
{
    for (const auto& notice : chatNotices) {
        socket.registerHandler(notice.type, this, [this, notice](const Json& frame) {
            const auto chatId = payloadText(frame, "chat_id");
            logLine("Chat") << notice.logText + chatId;
            // The order counts: the row is gone before chatLost goes out, and stale entries are
            // invalidated before the reload starts. A chat_update has effects 2 + 4 + 8 = 14, so
            // it skips the first two steps and takes the other three.
            if (notice.effects & removeRow)
                rows_.remove(chatId);
            // Held back when the frame named no chat, so listeners get a non-empty id.
            if (notice.effects & closeViews && !chatId.isEmpty())
                emit chatLost(chatId);
            if (notice.effects & refetchDetail)
                invalidateChatDetail(chatId);
            if (notice.effects & refetchMembers)
                invalidateChatMembers(chatId);
            // Called without the bypass, so of two notices 100 ms apart the second normally finds
            // the debounce closed and starts no load of its own.
            if (notice.effects & reloadList)
                loader_.loadFromServer();
        });
    }
}

void ChatListEvents::onTyping(const Json& frame)
{
    const auto chatId = frame["chat_id"].text();
    const auto userId = frame["user_id"].text();
    // The user's own typing is not shown back to them, and a chat without a row gets no typing
    // entry.
    if (userId.isEmpty() || userId == auth_.userId() || !rows_.find(chatId))
        return;
    // Any action text other than "stop" counts as typing.
    if (frame["action"].text() == "stop")
        typing_.stop(chatId, userId);
    else
        typing_.start(chatId, userId, frame["user_name"].text());
}

void ChatListEvents::onNewChat(const Json& frame)
{
    const auto chat = frame["message"];
    const auto chatId = chat["id"].string();
    if (chatId.isEmpty())
        return;
    // A frame without a type is taken for a private chat.
    const auto type = chat["type"].integer(int(ChatType::privateChat));
    logLine("Chat")
        << QString("Received new_chat notification: %1, type: %2").arg(chatId, QString::number(type));
    // The row may be there already because the chat was created or joined on this device.
    if (rows_.find(chatId)) {
        logLine("Chat") << "Chat already exists, skipping";
        return;
    }
    // Other numbers become a channel, so a type unknown here still gives a row with a valid enum
    // value.
    const bool isKnownType = type == int(ChatType::privateChat) || type == int(ChatType::group);
    rows_.add({
        .id = chatId,
        .name = chatNameOrUnknown(chat["name"].string()),
        .avatar = ApiConfig::getMediaUrl(chat["avatar"].string()),
        .type = isKnownType ? ChatType(type) : ChatType::channel,
        .createdAt = Clock::now(),
    });
    logLine("Chat") << "Added new chat to list";
}

void ChatListEvents::onOwnProfileUpdated(const Json&)
{
    logLine("Chat") << "Profile updated from another device";
    auth_.getCurrentUser();
    // The bypass is needed because a list fetched just before the profile changed would otherwise
    // hold this refresh back.
    loader_.silentRefresh(true);
}

void ChatListEvents::onUserProfile(const Json& frame)
{
    const auto userId = frame["user_id"].text();
    // Optional, so that a frame without an avatar leaves the one in the row.
    const auto avatar = frame["avatar"].optString();
    const auto name = frame["nickname"].orElse(frame["name"]).text();
    rows_.updatePrivateChats(userId, [&](ChatItem& chat) {
        if (!name.isEmpty())
            chat.name = name;
        if (avatar)
            chat.avatar = ApiConfig::getMediaUrl(*avatar);
        // The row's present value serves as the default, so a field that the frame leaves out
        // keeps what it was.
        chat.nicknameColor = frame["nickname_color"].text(chat.nicknameColor);
        chat.emojiAvatar = frame["emoji_avatar"].text(chat.emojiAvatar);
        chat.premiumType = frame["premium_type"].text(chat.premiumType);
    });

    // The chat on screen has its detail invalidated if the frame names it or if it is the private
    // chat with this user.
    const auto& activeId = alerts_.activeChatId();
    const auto active = rows_.find(activeId);
    if (frame["chat_id"].text() == activeId || (active && active->isPrivateWith(userId)))
        invalidateChatDetail(activeId);
}

void ChatListEvents::onUserStatus(const Json& frame)
{
    const auto userId = frame["user_id"].string();
    logLine("Chat") << QString("User status changed: %1, isOnline=%2").arg(userId, frame["is_online"].text());
    // Only an entry that somebody holds can be stale, and there are far fewer of those than rows.
    for (const auto& chatId : chatDetailProvider.liveKeys()) {
        // The new status is logged but not written to the row; what gets renewed is the detail
        // entry. An entry whose chat has no row is skipped.
        if (const auto chat = rows_.find(chatId); chat && chat->isPrivateWith(userId))
            invalidateChatDetail(chatId);
    }
}

void ChatListEvents::onMemberMuted(const Json& frame)
{
    const auto chatId = payloadText(frame, "chat_id");
    const auto userId = payloadText(frame, "user_id");
    // A mute status is kept per chat and user, so both ids are needed to find the stale one.
    if (chatId.isEmpty() || userId.isEmpty())
        return;
    logLine("Chat") << QString("Member mute status changed: chatId=%1, userId=%2").arg(chatId, userId);
    invalidateMuteStatus(chatId, userId);
    invalidateChatMembers(chatId);
}

Task<> ChatListEvents::resumeAfterReconnect()
{
    logLine("Chat") << "WS reconnected, silent refreshing chat list...";
    // Awaited before the ids are picked, so they follow the refreshed order. If the refresh fails,
    // they come from the rows as they stood.
    co_await loader_.silentRefresh(true);
    QStringList chatIds;
    for (const auto& chat : rows_.all().mid(0, catchUpLimit))
        chatIds.append(chat->id);
    if (!chatIds.isEmpty())
        emit catchUpWanted(chatIds);
}

} // namespace jorvex
