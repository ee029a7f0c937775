#pragma once

#include "domain/chat/list/ChatActionError.h"
#include "domain/chat/list/ChatJoining.h"
#include "domain/chat/list/ChatListEvents.h"
#include "domain/chat/list/ChatRowActions.h"
#include "domain/chat/list/LastMessageEvents.h"

namespace jorvex {

/// The signed-in user's inbox: its rows, kept in step with the server and the store, and all that can be done
/// to them. An operation on a conversation without a row does nothing. Views list it through an InboxModel.
class ChatListNotifier : public QObject {
    Q_OBJECT

public:
    ChatListNotifier(ChatService& service, MessageService& messages, WebSocketService& socket,
                     AuthService& auth, const ChatRepository& store, AlertCenter& alertCenter,
                     const AppLifecycle& lifecycle);

    const ChatListState& state() const { return loader_.state(); }
    const ChatRows& rows() const { return rows_; }
    const TypingTracker& typing() const { return typing_; }
    /// Pinned rows first.
    const QList<ChatRef>& allChats() const { return rows_.all(); }
    /// Null without such a row.
    ChatRef find(const QString& chatId) const { return rows_.find(chatId); }
    ChatRef latestPrivateChat(const QString& userId) const { return rows_.latestPrivateChat(userId); }

    /// The conversation on screen: its messages raise no unread count and, in the foreground, no toast.
    const QString& activeChatId() const { return alerts_.activeChatId(); }
    void setActiveChatId(const QString& chatId) { alerts_.setActiveChatId(chatId); }
    /// Does nothing when another conversation has become the active one.
    void clearActiveChatId(const QString& chatId);

    // Loading. None of these fails; state() tells how it went.
    Task<> initialize() { return state().isInitialized ? readyTask() : loadFromServer(); }
    Task<> loadFromServer(bool bypassDebounce = false) { return loader_.loadFromServer(bypassDebounce); }
    Task<> silentRefresh(bool bypassDebounce = false) { return loader_.silentRefresh(bypassDebounce); }
    Task<> refresh() { return loadFromServer(); }
    void reset() { loader_.reset(); }

    // Local changes, which send nothing.
    /// The edit changes neither the id nor the pin.
    void updateChat(const QString& chatId, const ChatRows::Edit& edit) { rows_.update(chatId, edit); }
    void removeChat(const QString& chatId) { rows_.remove(chatId); }
    /// Shows a message that the user has just sent.
    void updateLastMessage(const QString& chatId, const QString& text, MessageContentType type,
                           bool burnAfterRead = false);
    void markAsRead(const QString& chatId);
    void updatePrivateChatDisplayName(const QString& displayName, const QString& userId);

    // Row actions. These two show at once, and undo their own change when the server refuses.
    Task<> toggleUnread(const QString& chatId) { return actions_.toggleUnread(chatId); }
    Task<> toggleMute(const QString& chatId) { return actions_.toggleMute(chatId); }
    /// Throws ConversationPinLimitException or ChatActionError when the server refuses.
    Task<> togglePin(const QString& chatId) { return actions_.togglePin(chatId); }
    Task<bool> hideChatFromServer(const QString& chatId) { return actions_.hide(chatId); }
    /// Removes the row at once, with the messages stored on this device. Yields whether the server hid it
    /// too; when it did not, the conversation comes back with the next refresh.
    Task<bool> deleteChat(const QString& chatId) { return actions_.deleteChat(chatId); }

    // Creating, joining and leaving. An empty text is one not given, and a null row is no conversation.
    /// Throws ChatActionError when the server refuses.
    Task<ChatRef> createGroupFromServer(const QString& avatar, bool joinApproval,
                                        const QStringList& memberIds, const QString& name)
    {
        return joining_.createGroup(avatar, joinApproval, memberIds, name);
    }
    /// Throws ChatActionError when the server refuses.
    Task<ChatRef> createChannelFromServer(const QString& avatar, const QString& description, bool isPublic,
                                          const QString& name)
    {
        return joining_.createChannel(avatar, description, isPublic, name);
    }
    /// Yields the existing conversation with that user, if there is one and no group is named.
    Task<ChatRef> createPrivateChatFromServer(const QString& avatar, const QString& userId,
                                              const QString& displayName, const QString& sourceGroupId = {})
    {
        return joining_.createPrivateChat(avatar, userId, displayName, sourceGroupId);
    }
    Task<JoinChatResult> joinChatFromServer(const QString& chatId) { return joining_.join(chatId); }
    Task<LeaveChatResult> leaveChatFromServer(const QString& chatId) { return joining_.leave(chatId); }

signals:
    void stateChanged();
    /// Any row changed, came, went or moved; rows() has finer signals.
    void chatsChanged();
    /// The user deleted a conversation here; its stored messages go with it.
    void chatDeleted(const QString& chatId);
    /// After a reconnect: the conversations whose missed messages are worth fetching, in order.
    void catchUpWanted(const QStringList& chatIds);
    void avatarsWanted(const QStringList& urls);

private:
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
