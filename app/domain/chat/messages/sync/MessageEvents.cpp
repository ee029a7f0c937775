/*
 * Applies the socket's message events to the timelines. The constructor registers a handler for
 * each event type, and every frame passes through applyInTurn, which runs one handler at a time
 * and logs frames that cannot be read. New and edited messages are parsed asynchronously by the
 * message service; the simpler events come from a table of functions that act on the conversation
 * named in the frame. System messages that tell of a wallet change also raise walletStatusChanged.
 */
#include "domain/chat/messages/sync/MessageEvents.h"

#include "core/services/api/MessageService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

void applyRevocation(Timeline& timeline, const Json& frame)
{
    if (const auto id = frame["msg_id"].text(); !id.isEmpty())
        timeline.revoke(id, frame["revoker_id"].text());
}

void applyReadReceipt(Timeline& timeline, const Json& frame)
{
    // The account's own receipt says nothing about whether others have read its messages, so it is
    // passed over. A missing number counts as 0.
    if (frame["user_id"].string() != timeline.userId())
        timeline.markOutgoingRead(frame["msg_seq"].looseInteger().value_or(0));
}

void handleReactionEvent(Timeline& timeline, const Json& frame)
{
    const auto id = frame["msg_id"].string();
    const auto userId = frame["user_id"].string();
    const auto emoji = frame["emoji"].string();
    const auto action = frame["action"].string();
    // The user's name may be missing, but without these three a reaction cannot be placed. An
    // action other than the two below changes nothing.
    if (id.isEmpty() || userId.isEmpty() || emoji.isEmpty())
        return;
    if (action == "add")
        timeline.amend(id, reactionAdded(emoji, userId, frame["user_name"].string()));
    else if (action == "remove")
        timeline.amend(id, reactionRemoved(emoji, userId));
}

/// The user has read these messages on another device.
void applyBurn(Timeline& timeline, const Json& frame)
{
    if (frame["user_id"].text() == timeline.userId())
        timeline.markIncomingRead(frame["msg_seq"].looseInteger().value_or(0));
}

void applyDeletion(Timeline& timeline, const Json& frame)
{
    if (const auto id = frame["msg_id"].text(); !id.isEmpty())
        timeline.erase(id);
}

void applyHistoryClear(Timeline& timeline, const Json&)
{
    logLine("Message") << "Chat history cleared event: chatId=" + timeline.chatId();
    timeline.clear();
}

// Events that need no waiting. An entry's function runs only for frames with a chat_id, and both
// names of the read event lead to the same one.
constexpr std::pair<const char*, void (*)(Timeline&, const Json&)> chatEvents[] = {
    {"message_revoked", applyRevocation},
    {"read", applyReadReceipt},
    {"read_receipt", applyReadReceipt},
    {"reaction", handleReactionEvent},
    {"message_burned", applyBurn},
    {"message_deleted", applyDeletion},
    {"chat_history_cleared", applyHistoryClear},
};

} // namespace

const Provider<MessageEvents> messageEventsProvider{Lifetime::account, [] {
                                                        return std::make_unique<MessageEvents>(
                                                            timelinesProvider(), messageServiceProvider(),
                                                            webSocketServiceProvider());
                                                    }};

bool reportsWalletStatusChange(const QString& text)
{
    // Matched as case-sensitive parts of the text, so a phrase may stand anywhere in a longer
    // sentence.
    static const QStringList phrases{"领取了红包",
                                     "領取了紅包",
                                     "已收款",
                                     "已退款",
                                     "已拒收",
                                     "红包已过期",
                                     "紅包已過期",
                                     "转账已过期",
                                     "轉帳已過期",
                                     "claimed the red packet",
                                     "received the transfer",
                                     "returned",
                                     "expired"};

    // The text may be plain or a JSON object. Text that starts with a brace but does not parse
    // gives an empty envelope and is then searched as it stands.
    const auto envelope = text.startsWith('{') ? Json::tryParse(text.toUtf8()).value_or(Json()) : Json();
    const auto type = envelope["type"].text();
    // Prefers the envelope's text, then its content, then the whole input.
    // {"type":"transfer_accepted"} matches by its type, and {"text":"已退款"} by its phrase.
    const auto shown = envelope["text"].orElse(envelope["content"]).tryString().value_or(text);
    return type == "red_packet_claimed" || type == "transfer_accepted" ||
           std::ranges::any_of(phrases, [&](const QString& phrase) { return shown.contains(phrase); });
}

MessageEvents::MessageEvents(Timelines& timelines, MessageService& messages, WebSocketService& socket)
    : timelines_(timelines), messages_(messages)
{
    // Without a user there is no account to apply events to, so no handler is registered.
    if (timelines_.userId().isEmpty())
        return;

    // The inner callback copies the type and the handler, because it is called long after this
    // constructor has returned.
    const auto follow = [&](const QString& type, const Handler& handler) {
        socket.registerHandler(type, this,
                               [=, this](const Json& frame) { applyInTurn(type, handler, frame); });
    };
    follow("new_message", [this](const Json& frame) { return applyNewMessage(frame); });
    follow("message_edited", [this](const Json& frame) { return applyEdit(frame); });
    for (const auto& [type, apply] : chatEvents) {
        follow(type, [this, apply](const Json& frame) {
            // The timeline is looked up for each frame, so an event reaches its conversation
            // whether or not that is open.
            if (const auto chatId = frame["chat_id"].text(); !chatId.isEmpty())
                apply(timelines_.of(chatId), frame);
            return readyTask();
        });
    }
}

Task<> MessageEvents::applyInTurn(QString type, Handler handler, Json frame)
{
    // The turn is held until the handler ends, even while it is suspended. Otherwise a revocation
    // could be applied while the message it refers to is still being parsed, and find no row.
    const auto turn = co_await turns_.enter();
    try {
        co_await handler(frame);
    } catch (const JsonError& error) {
        logLine("Message") << "WS" << type << "fromJson failed:" << error.what();
    }
}

Task<> MessageEvents::applyNewMessage(Json frame)
{
    if (frame["message"].isNull())
        co_return;
    const auto message = co_await messages_.parseIncomingMessage(frame["message"].object());
    // When receive returns false the message goes no further, so it raises no wallet signal
    // either.
    if (message.chatId.isEmpty() || !timelines_.of(message.chatId).receive(message))
        co_return;
    if (message.type == WireType::system &&
        reportsWalletStatusChange(message.content.text.value_or(QString()))) {
        logLine("Message") << "Wallet status change detected, refreshing bubbles";
        emit walletStatusChanged();
    }
}

Task<> MessageEvents::applyEdit(Json frame)
{
    // The whole message is preferred because it can replace more than the text. If it cannot be
    // parsed, the frame's new_content is tried below.
    if (frame["message"].isObject()) {
        try {
            co_return replaceEdited(co_await messages_.parseIncomingMessage(frame["message"]));
        } catch (const JsonError& error) {
            logLine("Message") << "parse edited message failed:" << error.what();
        }
    }
    const auto chatId = frame["chat_id"].string();
    const auto id = frame["msg_id"].string();
    const auto text = frame["new_content"].optString();
    // An empty new text is still applied; only a missing one is ignored.
    if (!chatId.isEmpty() && !id.isEmpty() && text)
        timelines_.of(chatId).amend(id, textEdit(*text));
}

void MessageEvents::replaceEdited(const Message& message)
{
    if (message.chatId.isEmpty())
        return;
    // Parsed edits can arrive out of order: after one from 10:05, one from 10:03 is dropped, while
    // one with the same time is applied again. An edit without a valid time skips this check and
    // leaves the remembered time alone.
    if (message.editedAt.isValid()) {
        auto& lastEdit = editTimes_[message.msgId];
        if (lastEdit.isValid() && message.editedAt < lastEdit)
            return;
        lastEdit = message.editedAt;
    }
    auto& timeline = timelines_.of(message.chatId);
    // The message passes through admit like any other, and one that is not admitted changes
    // nothing. The row is then built from both the old row and the edited one, so it is not simply
    // overwritten.
    for (const auto& edited : timeline.admit({message}, {}))
        timeline.amend(edited.id, [edited](MessageItem& row) { row = reconciled(row, edited); });
}

} // namespace jorvex
