#pragma once

#include "core/services/session/User.h"
#include "core/services/storage/Records.h"
#include "domain/chat/list/ChatItem.h"

// Inbox rows from and to the records of the server and of the local store.
namespace jorvex {

/// The name of a conversation that came without one.
QString chatNameOrUnknown(const QString& name);

ChatItem fromUserChat(const UserChat& chat, const QString& account);
ChatItem fromCacheModel(const ChatModel& model, const User& me);
ChatModel toCacheModel(const ChatItem& chat);

/// A row of a list answer, keeping what happened locally while the request was out: `before` is the row
/// when the request left, if there was one, and `now` is the row at present.
ChatItem mergeInFlightChatUpdate(ChatItem fresh, const ChatItem* before, const ChatItem& now);

} // namespace jorvex
