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

    Task<> toggleUnread(QString chatId);
    Task<> toggleMute(QString chatId);
    Task<> togglePin(QString chatId);
    Task<bool> hide(QString chatId);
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
