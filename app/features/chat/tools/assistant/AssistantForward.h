#pragma once

#include "core/network/ApiClient.h"
#include "domain/chat/summaries/FileAssistantItem.h"

namespace jorvex {

class Outbox;

/// The chat id that stands for forwarding to oneself, which the file assistant already is.
inline constexpr auto selfForwardChatId = "self-chat-forward";

/// Sends an item of the file assistant to a chat as a new message of its kind: a note as a text, a file
/// downloaded first and then sent as a picture, a video or a file. Yields whether it was sent.
Task<bool> forwardSelfItemToChat(ApiClient* api, Outbox* outbox, FileAssistantItem item, QString chatId);

} // namespace jorvex
