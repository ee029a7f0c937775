#pragma once

#include "core/services/api/ChatService.h"
#include "core/services/storage/Repositories.h"
#include "domain/chat/list/ChatRows.h"

namespace jorvex {

/// What the user does to one row, and the server has to hear of.
class ChatRowActions : public QObject {
    Q_OBJECT

public:
    ChatRowActions(ChatRows& rows, ChatService& service, const ChatRepository& store);

    // These two show at once, and undo their own change when the server refuses.
    Task<> toggleUnread(QString chatId);
    Task<> toggleMute(QString chatId);
    /// Throws ConversationPinLimitException or ChatActionError when the server refuses.
    Task<> togglePin(QString chatId);
    Task<bool> hide(QString chatId);
    /// Removes the row at once, with the messages stored on this device. Yields whether the server hid it
    /// too; when it did not, the conversation comes back with the next refresh.
    Task<bool> deleteChat(QString chatId);

signals:
    void chatDeleted(const QString& chatId);

private:
    /// The mute toggles of one conversation that the server has yet to answer.
    struct PendingMute {
        bool confirmed = false;
        int requests = 0;
    };

    ChatRows& rows_;
    ChatService& service_;
    const ChatRepository& store_;
    QSet<QString> pinsInFlight_;
    QHash<QString, PendingMute> mutesInFlight_;
};

} // namespace jorvex
