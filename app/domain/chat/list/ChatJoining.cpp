/*
 * Turns requests to create, join or leave a conversation into server calls and shows the answer in
 * the chat rows. Every newly created conversation ends in addCreated, which subscribes the socket
 * to its uuid and adds the row; groups and channels pass through createRoom first. Joining builds
 * its row from a lookup and then starts a list load, unless an admin must approve. A refusal
 * reaches the caller as an exception from createRoom, as a failed response from openPrivateChat,
 * and as an error text from join and leave.
 */
#include "domain/chat/list/ChatJoining.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "domain/chat/list/ChatActionError.h"
#include "domain/chat/list/ChatConversions.h"

namespace jorvex {
namespace {

// Empty text becomes nullopt, so an avatar of "" leaves the field of NewChat unset, while "a.png"
// is passed on.
std::optional<QString> ifGiven(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

ChatJoining::ChatJoining(ChatRows& rows, ChatListLoader& loader, ChatService& service,
                         WebSocketService& socket)
    : rows_(rows), loader_(loader), service_(service), socket_(socket)
{
}

Task<ChatRef> ChatJoining::createGroup(QString avatar, bool joinApproval, QStringList memberIds, QString name)
{
    // The row gets no type, name or avatar here because createRoom fills them in. Its members stay
    // the ids that were asked for, since the server's answer does not replace them.
    return createRoom(
        {.type = ChatType::group,
         .name = name,
         .memberIds = memberIds,
         .joinApproval = joinApproval,
         .avatar = ifGiven(avatar)},
        {.lastMessage = pickText("群组已创建", "群組已建立", "Group created"), .members = memberIds},
        "Failed to create group");
}

Task<ChatRef> ChatJoining::createChannel(QString avatar, QString description, bool isPublic, QString name)
{
    return createRoom({.type = ChatType::channel,
                       .name = name,
                       .description = ifGiven(description),
                       .isPublic = isPublic,
                       .avatar = ifGiven(avatar)},
                      {.lastMessage = pickText("频道已创建", "頻道已建立", "Channel created"),
                       .members = {"me"},
                       .description = description},
                      "Failed to create channel");
}

Task<ChatRef> ChatJoining::createPrivateChat(QString avatar, QString userId, QString displayName,
                                             QString sourceGroupId)
{
    const auto opened = co_await openPrivateChat(avatar, userId, displayName, sourceGroupId);
    // A refusal leaves data unset and becomes null here, without its message; a caller that needs
    // the reason uses openPrivateChat.
    co_return opened.data.value_or(nullptr);
}

Task<ApiResponse<ChatRef>> ChatJoining::openPrivateChat(QString avatar, QString userId, QString displayName,
                                                        QString sourceGroupId)
{
    // Whether a group lets its members reach each other is for the server to say, every time.
    if (const auto existing = rows_.latestPrivateChat(userId); existing && sourceGroupId.isEmpty())
        co_return ApiResponse<ChatRef>(0, {}, existing);
    const auto response = co_await service_.createChat(
        {.memberIds = QStringList{userId}, .sourceGroupId = ifGiven(sourceGroupId)});
    if (!response.isSuccess() || !response.data)
        co_return response.failure();

    // Exactly one of the two peer fields is set, chosen by the hyphen: "a1-b2" goes to peerUuid,
    // "1024" to peerUserId.
    ChatItem row{.name = displayName, .avatar = avatar};
    (userId.contains('-') ? row.peerUuid : row.peerUserId) = userId;
    if (auto chat = addCreated(row, *response.data))
        co_return ApiResponse<ChatRef>(0, response.message, std::move(chat));
    // The request succeeded but its answer had no uuid, so no row could be made and the caller
    // gets a client failure.
    co_return ApiFailure{clientFailureCode, response.message};
}

Task<JoinChatResult> ChatJoining::join(QString chatId)
{
    const auto response = co_await service_.joinChat(chatId);
    if (!response.isSuccess())
        co_return {.error = localizeServerMessage(response.message, {.en = "Failed to join chat"})};

    const bool requiresApproval = response.data["requires_approval"].isTrue();
    // A request that waits for approval adds no row and starts no load; the join_approved notice
    // in ChatListEvents reloads the list later.
    if (!requiresApproval) {
        // Awaited, so that a row it can build is there before the caller gets the result. The list
        // load after it is only started, and the debounce may skip it.
        co_await addJoined(chatId);
        loader_.loadFromServer();
    }
    const FallbackTexts submitted{"已提交加入申请，请等待审批", "已提交加入申請，請等待審批",
                                  "Join request submitted. Please wait for approval."};
    co_return {.success = true,
               .requiresApproval = requiresApproval,
               .message = localizeServerMessage(response.data["message"].text(), submitted)};
}

Task<LeaveChatResult> ChatJoining::leave(QString chatId)
{
    const auto response = co_await service_.leaveChat(chatId);
    if (!response.isSuccess())
        co_return {.error = localizeServerMessage(response.message, {.en = "Failed to leave chat"})};
    // Removed only after the server agreed, so a refused leave keeps the chat in the list.
    rows_.remove(chatId);
    co_return {.success = true};
}

Task<ChatRef> ChatJoining::createRoom(NewChat request, ChatItem row, QString fallbackError)
{
    const auto response = co_await service_.createChat(request);
    if (!response.isSuccess())
        throw ChatActionError(localizeServerMessage(response.message, {.en = fallbackError}));
    // Success without data yields null and not an exception: nothing was refused, but there is no
    // uuid to build a row from.
    if (!response.data)
        co_return nullptr;
    row.type = request.type;
    // The name is dereferenced unchecked, so each caller must set it, as both do. If "Team" was
    // requested and the answer has a blank name, the row shows "Team".
    row.name = firstNonBlank({response.data->name, *request.name});
    row.avatar = response.data->avatar;
    row.lastMessageTime = Clock::now();
    co_return addCreated(row, *response.data);
}

ChatRef ChatJoining::addCreated(ChatItem row, const Chat& created)
{
    // Without a uuid nothing is subscribed or added, and the null tells the caller so.
    if (created.uuid.isEmpty())
        return nullptr;
    row.id = created.uuid;
    row.createdAt = created.createdAt;
    socket_.subscribeChats({row.id});
    return rows_.add(row);
}

Task<> ChatJoining::addJoined(QString chatId)
{
    const auto response = co_await service_.getChat(chatId);
    // A failed lookup ends quietly and does not turn the join into a failure; the list load that
    // join starts next can still bring the row.
    if (!response.isSuccess() || !response.data)
        co_return;
    // Events and lists know a conversation by its uuid, never by the server's record id.
    const auto& chat = *response.data;
    const auto id = firstNonBlank({chat.uuid, chatId});
    // Subscribing comes before the check for a row, because a chat that is already listed returns
    // early and would otherwise not be subscribed here.
    socket_.subscribeChats({id});
    if (rows_.find(id))
        co_return;
    rows_.add({
        .id = id,
        .name = chatNameOrUnknown(chat.name),
        .avatar = chat.avatar,
        .lastMessageTime = Clock::now(),
        .type = chat.type,
        .createdAt = chat.createdAt,
    });
    logLine("Chat") << "Added joined chat to list:" << id;
}

} // namespace jorvex
