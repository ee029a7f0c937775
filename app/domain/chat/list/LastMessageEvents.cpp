/*
 * Applies live message events from the socket to the conversation rows. Each frame passes through
 * inTurn, which runs one handler at a time, so a handler that waits for parsing cannot be
 * overtaken by a later frame. Sequence numbers decide whether an event still concerns the last
 * message and whether it was already counted as unread. A message for a chat that is not listed
 * waits for a refresh of the list, after which its alert is given.
 */
#include "domain/chat/list/LastMessageEvents.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/Counts.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatPreview.h"

namespace jorvex {
namespace {

constexpr auto deferredRefreshDelay = 500ms;

/// Empty for a message that cannot be told from another.
QString repeatKey(const Message& message)
{
    // The ":id:" and ":seq:" parts keep an id of "42" apart from a sequence number 42 in the same
    // chat.
    if (!message.msgId.isEmpty())
        return message.chatId + ":id:" + message.msgId;
    return message.seq > 0 ? message.chatId + ":seq:" + QString::number(message.seq) : QString();
}

/// Whether the row already shows something that happened after the message.
bool isLate(const Message& message, const ChatItem& chat)
{
    // With the row at 12, message 11 is late and 13 is not; 12 itself is late only once the row
    // was just cleared. Messages without a positive number do not count as late.
    return message.seq > 0 && (message.seq < chat.lastMessageSeq ||
                               (message.seq == chat.lastMessageSeq && chat.wasJustCleared()));
}

QString revokedPreview(const ChatItem& chat, bool byMe)
{
    if (byMe)
        return localized("you_revoked_message");
    if (chat.type == ChatItemType::privateChat)
        return pickText("对方撤回了一条消息", "對方撤回了一則訊息", "The other party revoked a message");
    return localized("someone_revoked_message");
}

// Moving countedSeq up to the last message keeps a late arrival from being counted again: after
// reading up to 12, message 11 adds nothing.
void markEverythingRead(ChatItem& chat)
{
    chat.unreadCount = 0;
    chat.countedSeq = chat.lastMessageSeq;
}

} // namespace

LastMessageEvents::LastMessageEvents(ChatRows& rows, TypingTracker& typing, ChatListLoader& loader,
                                     LiveAlerts& alerts, MessageService& messages, QString account)
    : rows_(rows),
      typing_(typing),
      loader_(loader),
      alerts_(alerts),
      messages_(messages),
      account_(std::move(account))
{
}

void LastMessageEvents::listen(WebSocketService& socket)
{
    // The inner lambda copies handler and type, since both are gone when listen() returns.
    const auto on = [&](const QString& type, Handler handler) {
        socket.registerHandler(type, this, [=, this](const Json& frame) { inTurn(handler, type, frame); });
    };
    on("new_message", &LastMessageEvents::onNewMessage);
    on("message_edited", &LastMessageEvents::onEdited);
    on("message_revoked", &LastMessageEvents::onRevoked);
    on("chat_history_cleared", &LastMessageEvents::onHistoryCleared);
    on("read_sync", &LastMessageEvents::onReadElsewhere);
}

Task<> LastMessageEvents::inTurn(Handler handler, QString type, Json frame)
{
    // Held until the handler has finished, across all of its waits; leaving this function lets the
    // next frame in.
    const auto turn = co_await order_.enter();
    try {
        co_await (this->*handler)(frame);
    } catch (const JsonError& error) {
        logLine("Chat") << "WS" << type << "fromJson failed:" << error.what();
    }
}

// A null message is ignored silently; any other value that is not an object is logged.
Task<> LastMessageEvents::onNewMessage(Json frame)
{
    const auto message = frame["message"];
    if (message.isObject())
        handleNewMessage(co_await messages_.parseIncomingMessage(message));
    else if (!message.isNull())
        logLine("Chat") << "WS new_message: expected message object, got" << message.value().type();
}

// Prefers the full message and falls back to the bare new text when there is none or it cannot be
// parsed.
Task<> LastMessageEvents::onEdited(Json frame)
{
    const auto apply = [this](const QString& chatId, qint64 seq, const ChatPreview& preview) {
        updateIfLast(chatId, seq, [&](ChatItem& chat) {
            // Rows of other kinds show a label, which an edited text must not replace.
            if (chat.lastMessageType != MessageContentType::text)
                return;
            setPreview(chat, preview);
        });
    };
    if (frame["message"].isObject()) {
        try {
            const auto message = co_await messages_.parseIncomingMessage(frame["message"]);
            apply(message.chatId, message.seq, previewForMessage(message, account_));
            // Leaves here so that the bare text below does not overwrite the preview just applied.
            co_return;
        } catch (const JsonError& error) {
            logLine("Chat") << "parse edited message failed:" << error.what();
        }
    }
    if (!frame["new_content"].isNull())
        apply(frame["chat_id"].text(), qint64(frame["seq"].number()), {frame["new_content"].text()});
}

Task<> LastMessageEvents::onRevoked(Json frame)
{
    const bool byMe = frame["revoker_id"].text() == account_;
    updateIfLast(frame["chat_id"].string(), frame["msg_seq"].integer(), [&](ChatItem& chat) {
        // A text preview: a row of any other kind would show that kind's label instead.
        setPreview(chat, {revokedPreview(chat, byMe)});
    });
    // Nothing is awaited, so this statement is what makes the function a coroutine.
    co_return;
}

Task<> LastMessageEvents::onHistoryCleared(Json frame)
{
    const auto chatId = frame["chat_id"].text();
    const auto clearedAt = parseOptionalServerDateTime(frame["cleared_at"]);
    typing_.clear(chatId);
    // lastMessageSeq stays as it is, so that messages from before the clearing are still
    // recognised as late.
    rows_.update(chatId, [&](ChatItem& chat) {
        markEverythingRead(chat);
        // Empties the source too; otherwise rewordPreview would bring the cleared system message
        // back.
        setPreview(chat, {});
        chat.lastMessageTime = clearedAt.isValid() ? clearedAt : Clock::now();
        chat.isRead = true;
    });
    co_return;
}

Task<> LastMessageEvents::onReadElsewhere(Json frame)
{
    const auto chatId = frame["chat_id"].string();
    if (const auto chat = rows_.find(chatId); chat && chat->unreadCount > 0) {
        logLine("Chat") << "read_sync: clearing unread for chat" << chatId;
        rows_.update(chatId, markEverythingRead);
    }
    co_return;
}

// Drops repeats, defers chats that are not listed, and otherwise updates the row and hands the
// message to the alerts. `before` stays the version from before the update.
void LastMessageEvents::handleNewMessage(const Message& message)
{
    if (const auto key = repeatKey(message); !key.isEmpty() && !seenMessages_.remember(key)) {
        logLine("Chat") << "Skip duplicate new_message:" << message.msgId;
        return;
    }
    const auto before = rows_.find(message.chatId);
    if (!before) {
        deferUntilListed(message);
        return;
    }

    // With countedSeq at 20, message 20 adds nothing, while 21 adds 1 if it is news and its chat
    // is not open.
    const bool isCounted = message.seq > 0 && message.seq <= before->countedSeq;
    const int unread =
        !isCounted && alerts_.isNews(message) && message.chatId != alerts_.activeChatId() ? 1 : 0;
    // A late message may still add to the unread count, but leaves preview, time and position
    // alone.
    if (isLate(message, *before)) {
        rows_.update(message.chatId,
                     [&](ChatItem& chat) { chat.unreadCount = grownUnread(chat.unreadCount, unread); });
    } else {
        // Cleared before the row is raised, so that a listener reading the typing line at that
        // moment finds it up to date.
        typing_.clear(message.chatId);
        const auto preview = previewForMessage(message, account_);
        rows_.moveToTop(message.chatId, [&](ChatItem& chat) {
            setPreview(chat, preview);
            chat.lastMessageTime = message.createdAt;
            chat.lastMessageSender = message.type == WireType::system ? QString() : message.senderName;
            chat.lastMessageSeq = message.seq;
            chat.unreadCount = grownUnread(chat.unreadCount, unread);
        });
    }
    alerts_.alertForLiveMessage(*before, message);
}

void LastMessageEvents::deferUntilListed(const Message& message)
{
    // Messages that are not news still cause the refresh, but no alert. When the queue is full,
    // the oldest entry makes way.
    if (alerts_.isNews(message)) {
        if (pendingAlerts_.size() == rememberedMessages)
            pendingAlerts_.pop_front();
        pendingAlerts_.push_back(message);
    }
    // A running timer is not restarted, so a burst shares one refresh 500 ms after its first
    // message. The queue is emptied when the timer fires, and later arrivals wait for the next
    // refresh.
    if (!deferredRefresh_.isActive())
        deferredRefresh_.once(deferredRefreshDelay,
                              [this] { refreshAndAlert(std::exchange(pendingAlerts_, {})); });
}

Task<> LastMessageEvents::refreshAndAlert(std::deque<Message> messages)
{
    co_await loader_.silentRefresh(true);
    for (const auto& message : messages) {
        // A chat that is still not listed after the refresh gets no alert.
        if (const auto chat = rows_.find(message.chatId))
            alerts_.alertForLiveMessage(*chat, message);
    }
}

// An event without a positive number is taken to mean the last message. With the row at 12, an
// edit of 11 is ignored and one of 12 applies, unless the row was just cleared. A refused edit
// leaves the copy equal, so ChatRows emits nothing.
void LastMessageEvents::updateIfLast(const QString& chatId, qint64 seq, const ChatRows::Edit& edit)
{
    rows_.update(chatId, [&](ChatItem& chat) {
        if ((seq <= 0 || seq == chat.lastMessageSeq) && !chat.wasJustCleared())
            edit(chat);
    });
}

} // namespace jorvex
