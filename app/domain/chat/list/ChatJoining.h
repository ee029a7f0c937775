#pragma once

#include "core/services/socket/WebSocketService.h"
#include "domain/chat/list/ChatListLoader.h"

namespace jorvex {

struct JoinChatResult {
    bool success = false;
    QString error;
    /// The request waits for an admin, and `message` says so.
    bool requiresApproval = false;
    QString message;
};

struct LeaveChatResult {
    bool success = false;
    QString error;
};

/// Creates, joins and leaves conversations, and shows the outcome in the rows without waiting for a reload.
class ChatJoining : public QObject {
public:
    ChatJoining(ChatRows& rows, ChatListLoader& loader, ChatService& service, WebSocketService& socket);

    // An empty text is one not given, and a null row is no conversation.
    /// Throws ChatActionError when the server refuses.
    Task<ChatRef> createGroup(QString avatar, bool joinApproval, QStringList memberIds, QString name);
    /// Throws ChatActionError when the server refuses.
    Task<ChatRef> createChannel(QString avatar, QString description, bool isPublic, QString name);
    /// Yields the existing conversation with that user, if there is one and no group is named.
    Task<ChatRef> createPrivateChat(QString avatar, QString userId, QString displayName,
                                    QString sourceGroupId = {});
    /// The same, with the server's refusal when no conversation comes back.
    Task<ApiResponse<ChatRef>> openPrivateChat(QString avatar, QString userId, QString displayName,
                                               QString sourceGroupId = {});
    Task<JoinChatResult> join(QString chatId);
    Task<LeaveChatResult> leave(QString chatId);

private:
    /// Creates a group or channel; the server's answer completes the row.
    Task<ChatRef> createRoom(NewChat request, ChatItem row, QString fallbackError);
    ChatRef addCreated(ChatItem row, const Chat& created);
    Task<> addJoined(QString chatId);

    ChatRows& rows_;
    ChatListLoader& loader_;
    ChatService& service_;
    WebSocketService& socket_;
};

} // namespace jorvex
