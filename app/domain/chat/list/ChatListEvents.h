#pragma once

#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/chat/list/ChatListLoader.h"
#include "domain/chat/list/LiveAlerts.h"
#include "domain/chat/list/TypingTracker.h"

namespace jorvex {

/// Applies the server's events about whole conversations and the people in them: to the rows, the typing
/// lines and the per-chat entries.
class ChatListEvents : public QObject {
    Q_OBJECT

public:
    ChatListEvents(ChatRows& rows, TypingTracker& typing, ChatListLoader& loader, const LiveAlerts& alerts,
                   AuthService& auth);

    void listen(WebSocketService& socket);

signals:
    /// The chat was dissolved or the user removed from it: its conversation and panels must close.
    void chatLost(const QString& chatId);
    /// The rows were refreshed after a reconnect; the first of them may have missed messages.
    void catchUpWanted(const QStringList& chatIds);

private:
    void listenForChatNotices(WebSocketService& socket);
    void onTyping(const Json& frame);
    void onNewChat(const Json& frame);
    void onOwnProfileUpdated(const Json& frame);
    void onUserProfile(const Json& frame);
    void onUserStatus(const Json& frame);
    void onMemberMuted(const Json& frame);
    Task<> resumeAfterReconnect();

    ChatRows& rows_;
    TypingTracker& typing_;
    ChatListLoader& loader_;
    const LiveAlerts& alerts_;
    AuthService& auth_;
};

} // namespace jorvex
