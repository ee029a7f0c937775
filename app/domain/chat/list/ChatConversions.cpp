/*
 * Builds inbox rows from the server's records and from the local store's, writes rows back to the
 * store, and settles a server answer against what changed while it was under way. Both readers
 * have normalizeChatPreview word the last message; the store's kinds go through one table, which
 * toCacheModel searches in the other direction. The merge leans on sequence numbers, which of the
 * two readers only fromUserChat fills in, so a row from the store takes part with 0.
 */
#include "domain/chat/list/ChatConversions.h"

#include "core/i18n/AppLanguage.h"
#include "domain/chat/list/ChatPreview.h"

namespace jorvex {
namespace {

using StoredKind = ChatModel::MessageType;

// One kind of message under its three names: in the local store, on the wire and in a row.
struct KindNames {
    StoredKind stored;
    WireType wire;
    MessageContentType shown;
};

/// Of the entries that show as text, the first is the one written.
constexpr KindNames kinds[] = {
    {StoredKind::text, WireType::text, MessageContentType::text},
    {StoredKind::image, WireType::image, MessageContentType::photo},
    {StoredKind::video, WireType::video, MessageContentType::video},
    {StoredKind::audio, WireType::voice, MessageContentType::text},
    {StoredKind::voice, WireType::voice, MessageContentType::voice},
    {StoredKind::file, WireType::file, MessageContentType::file},
    {StoredKind::sticker, stickerWireType, MessageContentType::sticker},
    {StoredKind::location, WireType::location, MessageContentType::location},
    {StoredKind::contact, WireType::contact, MessageContentType::contact},
    {StoredKind::system, WireType::system, MessageContentType::text},
    {StoredKind::call, WireType::call, MessageContentType::call},
};

// Searches the column that `member` points to, so one table serves reading and writing. A value
// that no entry holds gives the first entry, text. The reference stays valid because the table is
// static.
const KindNames& kindWhere(auto member, auto value)
{
    const auto found = std::ranges::find(kinds, value, member);
    return found == std::end(kinds) ? kinds[0] : *found;
}

// Moves together what describes one last message, so that text, sender and time cannot come from
// different ones. isRead belongs to it because wasJustCleared reads it along with the empty text.
// The sequence number and unread count are left to the caller.
void copyPreview(ChatItem& to, const ChatItem& from)
{
    to.lastMessage = from.lastMessage;
    to.lastMessageSource = from.lastMessageSource;
    to.lastMessageType = from.lastMessageType;
    to.lastMessageTime = from.lastMessageTime;
    to.lastMessageSender = from.lastMessageSender;
    to.isRead = from.isRead;
}

} // namespace

QString chatNameOrUnknown(const QString& name)
{
    return name.isEmpty() ? pickText("未知", "未知", "Unknown") : name;
}

ChatItem fromUserChat(const UserChat& chat, const QString& account)
{
    const auto type = chat.lastMsgType ? WireType(*chat.lastMsgType) : WireType::text;
    const auto preview = normalizeChatPreview(chat.lastMsgText, type, account);
    // Either sign of a request is enough: a count of 2 sets hasPendingRequest without the flag,
    // and the flag sets it while the count is 0.
    const int pendingRequests = int(chat.pendingRequestCount.value_or(0));
    // The server's unread count covers its last message, so countedSeq starts at that message's
    // number.
    return {
        .id = chat.chatId,
        .name = chatNameOrUnknown(chat.name),
        .avatar = chat.avatar,
        .lastMessage = preview.text,
        .lastMessageSource = preview.source,
        .lastMessageTime = chat.lastMsgTime,
        .unreadCount = chat.unreadCount,
        .isPinned = chat.isPinned,
        .isMuted = chat.isMuted,
        .pendingRequestCount = pendingRequests,
        .hasPendingRequest = pendingRequests > 0 || chat.pendingRequest.value_or(false),
        .type = chat.type,
        .isSelf = chat.isSelf,
        // A system line names its actor itself, so it takes no sender before it.
        .lastMessageSender = type == WireType::system ? QString() : chat.lastMsgSender,
        .lastMessageType = preview.kind,
        .createdAt = Clock::now(),
        .peerUserId = chat.targetId,
        .peerUuid = chat.targetUuid,
        .serverMemberCount = chat.memberCount,
        .emojiAvatar = chat.emojiAvatar,
        .nicknameColor = chat.nicknameColor,
        .premiumType = chat.premiumType,
        .lastMessageSeq = chat.lastMsgSeq,
        .countedSeq = chat.lastMsgSeq,
    };
}

ChatItem fromCacheModel(const ChatModel& model, const User& me)
{
    // The row's kind comes from this table, not from the preview, whose kind is left unused here.
    const auto& kind = kindWhere(&KindNames::stored, model.lastMessageType);
    const auto preview = normalizeChatPreview(model.lastMessage, kind.wire, me.uuid);
    ChatItem chat{
        .id = model.id,
        .name = model.name,
        .avatar = model.avatar,
        .lastMessage = preview.text,
        .lastMessageSource = preview.source,
        .lastMessageTime = normalizeChatListTime(model.lastMessageTime),
        .unreadCount = int(model.unreadCount),
        .isPinned = model.isPinned,
        .isMuted = model.isMuted,
        // The store counts the kinds from 0, the wire from 1.
        .type = chatTypeFromWire(int(model.type) + 1),
        .lastMessageSender = model.lastMessageSender,
        .lastMessageType = kind.shown,
        .createdAt = model.createdAt,
        .peerUserId = model.peerUserId,
        .serverMemberCount = int(model.memberCount.value_or(0)),
        .premiumType = model.premiumType,
    };
    // The flag is not stored, so it is worked out from the peer. peerUuid is empty in a row from
    // the store, which leaves peerUserId to match.
    chat.isSelf = chat.isPrivateWith(me.id);
    return chat;
}

ChatModel toCacheModel(const ChatItem& chat)
{
    // Kinds of conversation go back to counting from 0, so a private chat, 1 on the wire, is
    // stored as 0. A member count of 0 means unknown and is stored as absent, which fromCacheModel
    // reads as 0 again.
    return {
        .id = chat.id,
        .type = ChatModel::ChatType(int(chat.type) - 1),
        .name = chat.name,
        .avatar = chat.avatar,
        .peerUserId = chat.peerUserId,
        .premiumType = chat.premiumType,
        .memberCount = chat.memberCount() > 0 ? std::optional<qint64>(chat.memberCount()) : std::nullopt,
        .lastMessage = chat.lastMessage,
        .lastMessageSender = chat.lastMessageSender,
        .lastMessageTime = normalizeChatListTime(chat.lastMessageTime),
        .lastMessageType = kindWhere(&KindNames::shown, chat.lastMessageType).stored,
        .unreadCount = chat.unreadCount,
        .isPinned = chat.isPinned,
        .isMuted = chat.isMuted,
        .createdAt = chat.createdAt,
    };
}

ChatItem mergeInFlightChatUpdate(ChatItem fresh, const ChatItem* before, const ChatItem& now)
{
    // Without an earlier row everything counts as changed. Pin, mute and preview therefore ask for
    // `before` as well: with nothing to compare, the answer's values stand.
    const auto changed = [&](auto field) { return !before || before->*field != now.*field; };
    if (before && changed(&ChatItem::isPinned))
        fresh.isPinned = now.isPinned;
    if (before && changed(&ChatItem::isMuted))
        fresh.isMuted = now.isMuted;

    const bool previewChanged = before && changed(&ChatItem::lastMessage);
    // A higher number at present is not enough; it must have moved during the request. With 10
    // before, 12 now and 11 in the answer, the local row is ahead. With 12 before and now, the
    // answer's 11 stands.
    const bool overtaken = fresh.lastMessageSeq < now.lastMessageSeq && changed(&ChatItem::lastMessageSeq);
    // A row from the store knows no sequence number, so a cleared history is recognised by its time.
    const bool cleared =
        previewChanged && now.wasJustCleared() && fresh.lastMessageTime <= now.lastMessageTime;
    if (overtaken || cleared) {
        copyPreview(fresh, now);
        // A cleared row from the store has number 0 while the answer may have 40; the larger one
        // is kept.
        fresh.lastMessageSeq = std::max(fresh.lastMessageSeq, now.lastMessageSeq);
        fresh.unreadCount = now.unreadCount;
    } else if (fresh.lastMessageSeq == now.lastMessageSeq) {
        // With equal numbers both rows end at the same message, so a local change to it is the
        // later word. If the answer's number is higher, neither branch runs and its preview and
        // count stand.
        if (previewChanged)
            copyPreview(fresh, now);
        // A chat read meanwhile stays read: 5 before, 0 now and 5 in the answer give 0.
        if (changed(&ChatItem::unreadCount))
            fresh.unreadCount = now.unreadCount;
    }
    return fresh;
}

} // namespace jorvex
