#pragma once

#include "core/services/api/Chat.h"
#include "core/state/Family.h"
#include "core/state/Fetched.h"

// What screens share about one conversation. Each entry is fetched when first leased and again when a server
// event or an action invalidates it. A failed fetch, and having no account, give the empty value.
namespace jorvex {

using ChatDetailEntry = Fetched<std::optional<Chat>>;
using ChatMembersEntry = Fetched<QList<ChatMember>>;
using MuteStatusEntry = Fetched<std::optional<MuteStatus>>;

/// By chat id; kept for a minute after its last lease.
extern const Family<ChatDetailEntry> chatDetailProvider;
/// The first page of members, by chat id.
extern const Family<ChatMembersEntry> chatMembersProvider;
Lease<MuteStatusEntry> myMuteStatusProvider(const QString& chatId, const QString& userId);
Lease<ChatMembersEntry> chatMemberSearchProvider(const QString& chatId, const QString& keyword);

// These do nothing for an entry that nobody holds.
void invalidateChatDetail(const QString& chatId);
void invalidateChatMembers(const QString& chatId);
void invalidateMuteStatus(const QString& chatId, const QString& userId);

} // namespace jorvex
