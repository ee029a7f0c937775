/*
 * Carries out edits, revocations, reactions, deletions and forwards for one timeline. Edits and
 * reactions share amendOnSuccess, which waits for the server and then applies a prepared row edit.
 * Forwarding changes no row here: it sends the content anew or asks the server to forward by id.
 */
#include "domain/chat/messages/sync/MessageActions.h"

#include "core/services/api/MessageService.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "domain/chat/messages/MessageBody.h"

namespace jorvex {
namespace {

constexpr int notForwardableCode = 400;

bool mayForward(const MessageItem& row)
{
    // An unsent file or voice message is held back, while other unsent types may still be
    // forwarded.
    const bool isUpload = row.type == MessageItemType::file || row.type == MessageItemType::voice;
    return !row.burnAfterRead && !row.isDeleted && !(isUpload && row.isUnsent());
}

} // namespace

// The id and the edit are taken by value because they are used after the suspension, when the
// caller's references may be gone.
Task<bool> MessageActions::amendOnSuccess(Task<ApiResponse<>> request, QString id, RowEdit edit)
{
    if (!(co_await request).isSuccess())
        co_return false;
    timeline_.amend(id, edit);
    co_return true;
}

Task<bool> MessageActions::edit(const QString& id, const QString& text)
{
    MessageEdit edit{.chatId = timeline_.chatId(), .msgId = id, .text = text};
    // The edit request carries the quote and the mentions along with the text. For a message that
    // is not loaded, only the text is sent.
    if (const auto* row = timeline_.find(id)) {
        edit.replyTo = wireQuote(row->replyTo);
        edit.mentions = row->mentions;
    }
    return amendOnSuccess(messages_.editMessage(edit), id, textEdit(text));
}

Task<bool> MessageActions::revoke(QString id)
{
    if (!(co_await messages_.revokeMessage(timeline_.chatId(), id)).isSuccess())
        co_return false;
    timeline_.revoke(id);
    co_return true;
}

Task<bool> MessageActions::addReaction(const QString& id, const QString& emoji, const QString& userName)
{
    return amendOnSuccess(messages_.addReaction(timeline_.chatId(), id, emoji), id,
                          reactionAdded(emoji, timeline_.userId(), userName));
}

Task<bool> MessageActions::removeReaction(const QString& id, const QString& emoji)
{
    return amendOnSuccess(messages_.removeReaction(timeline_.chatId(), id, emoji), id,
                          reactionRemoved(emoji, timeline_.userId()));
}

Task<> MessageActions::remove(QString id, bool syncServer)
{
    // An unsent row goes first, or it might be sent while the server is being asked.
    if (const auto* row = timeline_.find(id); row && row->isUnsent())
        timeline_.erase(id);
    // A server failure is only logged, and the erase below runs either way.
    if (syncServer) {
        const auto response = co_await messages_.deleteMessage(timeline_.chatId(), id);
        if (!response.isSuccess())
            logLine("Message") << "Delete sync failed:" << response.message;
    }
    timeline_.erase(id);
}

Task<bool> MessageActions::forward(QString id, QString targetChatId)
{
    const auto* row = timeline_.find(id);
    // Only a loaded row can be checked here. A message that is not loaded goes on to
    // forwardMessage with its id alone.
    if (row && !mayForward(*row))
        co_return false;
    // Sent anew where possible, so that the target's members get keys of their own.
    const auto body = row ? bodyOf(*row) : std::nullopt;
    // The request is built from the row before anything suspends, so the pointer is not used once
    // the timeline can change.
    const auto request = body ? messages_.sendMessage({targetChatId, body->content, body->type})
                              : messages_.forwardMessage(timeline_.chatId(), id, targetChatId);
    co_return (co_await request).isSuccess();
}

Task<ApiResponse<Message>> MessageActions::forwardPreviewMedia(const MessageItem& item,
                                                               const QString& targetChatId)
{
    // The loaded row takes precedence over the preview's copy, so that its current state decides
    // whether and what to forward.
    const auto* loaded = timeline_.find(item.id);
    const auto& row = loaded ? *loaded : item;
    const auto body = bodyOf(row);
    // Unlike forward, this has no second way by id: media without a body is refused, as is
    // forwarding into the same conversation.
    if (item.chatId != timeline_.chatId() || targetChatId.isEmpty() || targetChatId == item.chatId ||
        timeline_.isHidden(item.id) || !canForwardPreviewMedia(row) || !body)
        return readyTask(ApiResponse<Message>(notForwardableCode, {}));
    return messages_.sendMessage({targetChatId, body->content, body->type, newUuid()});
}

} // namespace jorvex
