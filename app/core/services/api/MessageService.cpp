/*
 * Turns calls into requests to the back end's message endpoints, and their answers into records.
 * New messages and edits go through sender_, which applies the encryption mode, and answers that
 * carry messages go through decoder_ before the caller sees them. The simpler requests hand back
 * the task of api_ as it is. markAsRead also notes the start and the end of its request in
 * readReports_, the only state that changes between calls.
 */
#include "core/services/api/MessageService.h"

#include "core/network/ApiClient.h"
#include "core/services/api/ChatEndpoints.h"
#include "core/services/api/MessageDecoder.h"
#include "core/services/api/MessageSender.h"
#include "core/services/e2ee/E2EEService.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {
namespace {

using namespace chat_endpoints;

// Fits the delete and revoke endpoints. The pin endpoints call the same id message_id and build
// their own fields.
QJsonObject messageKey(const QString& chatId, const QString& msgId)
{
    return {{"chat_id", chatId}, {"msg_id", msgId}};
}

QJsonObject reactionOf(const QString& chatId, const QString& msgId, const QString& emoji)
{
    return {{"chat_id", chatId}, {"msg_id", msgId}, {"emoji", emoji}};
}

} // namespace

const Provider<MessageService> messageServiceProvider{Lifetime::account, [] {
                                                          return std::make_unique<MessageService>(
                                                              apiClientProvider(), e2eeServiceProvider(),
                                                              systemSettingsServiceProvider());
                                                      }};

// The sender and api_ hold references, so the services passed in must outlive this object.
MessageService::MessageService(ApiClient& api, E2EEService& e2ee, SystemSettingsService& settings)
    : api_(api),
      decoder_(std::make_unique<MessageDecoder>(e2ee)),
      sender_(std::make_unique<MessageSender>(api, e2ee, settings))
{
}

// Defined here because the header only declares MessageDecoder and MessageSender, and a unique_ptr
// needs the complete type to delete its object.
MessageService::~MessageService() = default;

// The message is taken by value, so that the coroutine's frame keeps it alive across the waits. A
// reference could dangle once the caller has moved on.
Answer<Message> MessageService::sendMessage(OutgoingMessage message)
{
    co_return co_await decoder_->decodeAnswer(co_await sender_->send(message));
}

// Can take a reference, since the sender copies what it needs before it returns its task.
Answer<> MessageService::editMessage(const MessageEdit& edit)
{
    return sender_->edit(edit);
}

Answer<HistoryPage> MessageService::getMessages(QString chatId, std::optional<qint64> beforeSeq, int limit)
{
    const ApiPath list("message/list");
    // Pending wallet entries are asked for only without beforeSeq. With a beforeSeq of 120, the
    // query carries chat_id, before_seq=120 and the limit.
    const auto path = beforeSeq ? list.with("chat_id", chatId).with("before_seq", *beforeSeq)
                                : list.with("include_pending_wallet", 1).with("chat_id", chatId);
    const auto raw = co_await api_.get(path.with("limit", limit), &Json::items, {.fresh = true});
    const auto read = co_await decoder_->decodeList(raw);
    // The decoder leaves malformed messages out, so the difference in size counts them: 30 items
    // received and 28 decoded give 2. A failed answer counts 0.
    const auto malformed = read.isSuccess() && raw.data ? raw.data->size() - read.data->size() : 0;
    co_return {read.code, read.message, HistoryPage{*read.data, int(malformed)}, read.httpStatus};
}

Answer<QList<Message>> MessageService::syncMessages(QString chatId, qint64 lastSeq)
{
    // Accepts both shapes of answer, an object with the list under "messages" and the bare list.
    const auto readItems = [](const Json& data) {
        return (data.isObject() ? data["messages"] : data).items();
    };
    co_return co_await decoder_->decodeList(co_await api_.post(
        "message/sync", QJsonObject{{"chat_id", chatId}, {"last_seq", lastSeq}}, readItems, repeatable()));
}

Answer<> MessageService::markAsRead(QString chatId, qint64 msgSeq)
{
    // Noted before the post, so that an inbox answer made meanwhile is seen to overlap. Two
    // reports of one chat at once count 2, and the first answer leaves 1, so the chat stays
    // unanswered until the second.
    readReports_.begin(chatId);
    auto answer = co_await api_.post("message/read", QJsonObject{{"chat_id", chatId}, {"msg_seq", msgSeq}},
                                     repeatable());
    // Runs for a failed answer as well. Otherwise the count would never return to 0, and overlap
    // would hold for this chat from then on.
    readReports_.end(chatId);
    co_return answer;
}

Task<Message> MessageService::parseIncomingMessage(const Json& json)
{
    return decoder_->decode(json);
}

// No coroutine: the ids are copied into the body before the task is returned, so references are
// enough here and in the similar methods below.
Answer<> MessageService::deleteMessage(const QString& chatId, const QString& msgId)
{
    return api_.post("message/delete", messageKey(chatId, msgId));
}

Answer<> MessageService::revokeMessage(const QString& chatId, const QString& msgId)
{
    return api_.post("message/revoke", messageKey(chatId, msgId));
}

// Names the message by its ids and sends no content, so it bypasses sender_ and the encryption
// mode. Only the answer needs decoding. The ids are taken by value for the same reason as in
// sendMessage.
Answer<Message> MessageService::forwardMessage(QString sourceChatId, QString sourceMsgId,
                                               QString targetChatId)
{
    const QJsonObject body{
        {"source_chat_id", sourceChatId}, {"source_msg_id", sourceMsgId}, {"target_chat_id", targetChatId}};
    co_return co_await decoder_->decodeAnswer(co_await api_.post("message/forward", body));
}

Answer<> MessageService::pinMessage(const QString& chatId, const QString& messageId)
{
    return api_.post(chatPath(chatId) / "pin-message", QJsonObject{{"message_id", messageId}});
}

Answer<> MessageService::unpinMessage(const QString& chatId, const QString& messageId)
{
    // The id travels with the path here, where pinMessage puts it into the body.
    return api_.remove((chatPath(chatId) / "pin-message").with("message_id", messageId));
}

Answer<> MessageService::getPinnedMessage(const QString& chatId)
{
    // Loaded again when a pin or an unpin is announced, which a load still in flight may not show.
    return api_.get(chatPath(chatId) / "pin-message", {.afterChange = true});
}

Answer<> MessageService::addReaction(const QString& chatId, const QString& msgId, const QString& emoji)
{
    return api_.post("message/reaction/add", reactionOf(chatId, msgId, emoji));
}

Answer<> MessageService::removeReaction(const QString& chatId, const QString& msgId, const QString& emoji)
{
    return api_.post("message/reaction/remove", reactionOf(chatId, msgId, emoji));
}

Answer<SearchMessageResult> MessageService::searchMessages(const QString& chatId, const QString& keyword)
{
    // A search asked again, after a clearing or a retyping, must see the messages as they are now.
    return api_.get((chatPath(chatId) / "search").with("keyword", keyword), &SearchMessageResult::fromJson,
                    {.fresh = true});
}

Answer<> MessageService::sendGroupBuzz(const QString& chatId)
{
    // The path already names the chat, so the body is an empty object.
    return api_.post(ApiPath("message/group-buzz") / chatId, QJsonObject());
}

} // namespace jorvex
