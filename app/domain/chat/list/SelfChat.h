#pragma once

#include "domain/chat/list/ChatListNotifier.h"

namespace jorvex {

/// The inbox row of the user's chat with themselves: the one the inbox holds, else the one that the server
/// makes for it, after which the inbox reloads. None when the server cannot make it.
Task<std::optional<ChatItem>> findOrCreateSelfChat(ChatListNotifier& chats);

} // namespace jorvex
