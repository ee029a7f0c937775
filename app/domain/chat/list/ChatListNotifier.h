#pragma once

#include "domain/chat/list/ChatActionError.h"
#include "domain/chat/list/ChatJoining.h"
#include "domain/chat/list/ChatListEvents.h"
#include "domain/chat/list/ChatRowActions.h"
#include "domain/chat/list/LastMessageEvents.h"

namespace jorvex {

/// The signed-in user's inbox: its rows, kept in step with the server and the store, and all that can be done
/// to them. An operation on a conversation without a row does nothing. Views list it through an InboxModel.
/// What it is made of is open to callers: loader() loads, rows() changes rows locally, actions() and
/// joining() ask the server, alerts() knows the conversation on screen.
class ChatListNotifier : public QObject {
    Q_OBJECT

public:
    ChatListNotifier(ChatService& service, MessageService& messages, WebSocketService& socket,
                     AuthService& auth, const ChatRepository& store, AlertCenter& alertCenter,
                     const AppLifecycle& lifecycle);

    const ChatListState& state() const { return loader_.state(); }
    /// Local changes, which send nothing. An edit changes neither the id nor the pin.
    ChatRows& rows() { return rows_; }
    const ChatRows& rows() const { return rows_; }
    const TypingTracker& typing() const { return typing_; }
    /// Loading. None of it fails; state() tells how it went.
    ChatListLoader& loader() { return loader_; }
    /// The row actions that ask the server.
    ChatRowActions& actions() { return actions_; }
    /// Creating, joining and leaving conversations.
    ChatJoining& joining() { return joining_; }
    LiveAlerts& alerts() { return alerts_; }
    const LiveAlerts& alerts() const { return alerts_; }
    /// Pinned rows first.
    const QList<ChatRef>& allChats() const { return rows_.all(); }
    /// Null without such a row.
    ChatRef find(const QString& chatId) const { return rows_.find(chatId); }
    ChatRef latestPrivateChat(const QString& userId) const { return rows_.latestPrivateChat(userId); }

    /// Loads from the server unless a load has already been made.
    Task<> initialize() { return state().isInitialized ? readyTask() : loader_.loadFromServer(); }

    /// Shows a message that the user has just sent.
    void updateLastMessage(const QString& chatId, const QString& text, MessageContentType type,
                           bool burnAfterRead = false);
    void markAsRead(const QString& chatId);
    void updatePrivateChatDisplayName(const QString& displayName, const QString& userId);

signals:
    void stateChanged();
    /// Any row changed, came, went or moved; rows() has finer signals.
    void chatsChanged();
    /// The user deleted a conversation here; its stored messages go with it.
    void chatDeleted(const QString& chatId);
    /// The chat was dissolved or the user removed from it by someone else.
    void chatLost(const QString& chatId);
    /// After a reconnect: the conversations whose missed messages are worth fetching, in order.
    void catchUpWanted(const QStringList& chatIds);
    void avatarsWanted(const QStringList& urls);

private:
    void rewordPreviews(const QString& account);

    ChatRows rows_;
    TypingTracker typing_;
    LiveAlerts alerts_;
    ChatListLoader loader_;
    LastMessageEvents messageEvents_;
    ChatListEvents chatEvents_;
    ChatRowActions actions_;
    ChatJoining joining_;
};

extern const Provider<ChatListNotifier> chatListProvider;

} // namespace jorvex
