/*
 * Searches the loaded inbox for the self chat, then asks the server to ensure one, reloads and
 * searches again. Only when the reloaded inbox still lacks it is a row built from the server's
 * answer.
 */
#include "domain/chat/list/SelfChat.h"

#include "core/services/api/ChatService.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

ChatRef findSelfChat(const ChatListNotifier& chats)
{
    for (const auto& chat : chats.allChats()) {
        if (chat->isSelf)
            return chat;
    }
    return {};
}

} // namespace

Task<std::optional<ChatItem>> findOrCreateSelfChat(ChatListNotifier& chats)
{
    if (const auto found = findSelfChat(chats))
        co_return *found;
    const auto answer = co_await chatServiceProvider().ensureSelfChat();
    // Reloads before the answer is checked: even after a failed request, a self chat that the
    // inbox had not loaded yet can still turn up.
    co_await chats.loader().loadFromServer(true);
    if (const auto again = findSelfChat(chats))
        co_return *again;
    if (!answer.isSuccess())
        co_return std::nullopt;
    const auto& data = answer.data;
    const auto id = firstNonBlank({data["chat_id"].text(), data["uuid"].text()});
    if (id.isEmpty())
        co_return std::nullopt;
    // This row goes to the caller alone; it is not added to the inbox here.
    ChatItem built;
    built.id = id;
    built.name = data["name"].text();
    built.avatar = data["avatar"].text();
    built.type = ChatItemType::privateChat;
    built.isSelf = true;
    built.createdAt = Clock::now();
    co_return built;
}

} // namespace jorvex
