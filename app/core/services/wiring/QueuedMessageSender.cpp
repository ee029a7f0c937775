/*
 * Turns one queued text into an outgoing message, sends it and sorts the result into an outcome
 * for the queue. Success carries the sequence number from the response; everything else becomes a
 * permanent failure, a retry or a postponement. The other handler marks the stored copy failed,
 * finding it by the same id that went out as msgId.
 */
#include "core/services/wiring/QueuedMessageSender.h"

#include "core/services/api/MessageService.h"
#include "core/services/session/AuthService.h"
#include "core/services/storage/Repositories.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

/// While another sign-in runs, the REST client may already hold that account's token.
bool hasSession()
{
    return authServiceProvider().isAuthenticated() && !apiClientProvider().token().isEmpty();
}

OutgoingMessage outgoing(const OfflineMessage& queued)
{
    OutgoingMessage message{.chatId = queued.chatId,
                            .content = {.text = queued.content},
                            .msgId = queued.id,
                            .burnAfterRead = queued.burnAfterRead,
                            .burnAfterSeconds = int(queued.burnAfterSeconds)};
    if (const auto& quote = queued.replyTo)
        message.replyTo =
            ReplyInfo{.msgId = quote->messageId, .senderName = quote->senderName, .content = quote->content};
    if (!queued.mentions.isEmpty())
        message.mentions = queued.mentions;
    return message;
}

} // namespace

Task<OfflineSendOutcome> sendQueuedMessage(OfflineMessage message)
{
    using enum OfflineMessageSendResult;
    // Checked before the session, so blank or non-text content fails for good even while nobody is
    // signed in.
    if (message.type != OfflineMessageType::text || message.content.trimmed().isEmpty())
        co_return {permanentFailure};
    if (!hasSession())
        co_return {postponed};

    try {
        const auto response = co_await messageServiceProvider().sendMessage(outgoing(message));
        if (response.isSuccess() && response.data)
            co_return {success, response.data->seq};
        // The session may have ended during the await. Without this second look, a refusal caused
        // by that would reach the line below and could count as permanent.
        if (!hasSession())
            co_return {postponed};
        // A code of 403 gives permanentFailure, while 0 or a negative code gives retry. A success
        // without data is judged by its code too.
        co_return {response.code > 0 ? permanentFailure : retry};
    } catch (const std::exception& error) {
        logLine("App") << "Offline queue send failed:" << error.what();
        co_return {retry};
    }
}

Task<> markQueuedOfflineMessageFailed(OfflineMessage message)
{
    // A message that has a sequence number did arrive; only its answers were lost.
    const auto markFailed = [](MessageModel& stored) {
        if (stored.seq <= 0)
            stored.status = MsgStatus::failed;
    };
    return logStoreFailure(messageRepositoryProvider().update(message.id, markFailed), "App",
                           "Failed to mark offline message failed");
}

} // namespace jorvex
