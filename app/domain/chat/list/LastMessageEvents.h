#pragma once

#include "core/services/api/MessageService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/chat/list/ChatListLoader.h"
#include "domain/chat/list/LiveAlerts.h"
#include "domain/chat/list/TypingTracker.h"

namespace jorvex {

/// Applies the server's events about messages to the rows' previews and unread counts. A message may have to
/// be decrypted first, so the events take turns: a revoke never overtakes the message that it revokes.
class LastMessageEvents : public QObject {
public:
    LastMessageEvents(ChatRows& rows, TypingTracker& typing, ChatListLoader& loader, LiveAlerts& alerts,
                      MessageService& messages, QString account);

    void listen(WebSocketService& socket);

private:
    using Handler = Task<> (LastMessageEvents::*)(Json);

    Task<> inTurn(Handler handler, QString type, Json frame);
    Task<> onNewMessage(Json frame);
    Task<> onEdited(Json frame);
    Task<> onRevoked(Json frame);
    Task<> onHistoryCleared(Json frame);
    Task<> onReadElsewhere(Json frame);

    void handleNewMessage(const Message& message);
    void deferUntilListed(const Message& message);
    Task<> refreshAndAlert(std::deque<Message> messages);
    /// Edits the row unless the sequence number names another message than its last.
    void updateIfLast(const QString& chatId, qint64 seq, const ChatRows::Edit& edit);

    static constexpr int rememberedMessages = 512;

    ChatRows& rows_;
    TypingTracker& typing_;
    ChatListLoader& loader_;
    LiveAlerts& alerts_;
    MessageService& messages_;
    const QString account_;
    SerialQueue order_;
    RecentKeys<QString> seenMessages_{rememberedMessages};
    /// Messages of conversations that have no row yet.
    std::deque<Message> pendingAlerts_;
    Timer deferredRefresh_;
};

} // namespace jorvex
