#pragma once

#include "core/platform/AppLifecycle.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"

namespace jorvex {

/// Keeps a conversation the active one, whose messages count as read, exactly while the user can see it.
class ConversationActivity : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    ConversationActivity(MessageListNotifier& messages, ChatListNotifier& inbox, AppLifecycle& lifecycle);
    ~ConversationActivity() override { leave(); }

    /// Loads the newest messages.
    Task<> open();
    /// Whether the page is showing: not left, and not covered by another.
    Q_INVOKABLE void setShown(bool shown);

signals:
    /// The user is back after having looked elsewhere.
    void returned();

private:
    bool isWatched() const;
    Task<> follow();
    void enter();
    void leave();

    MessageListNotifier& messages_;
    ChatListNotifier& inbox_;
    const AppLifecycle& lifecycle_;
    bool shown_ = true;
    bool active_ = false;
    /// Whether the user has looked away since having seen the conversation, so that its return reloads.
    bool lookedAway_ = false;
    bool seen_ = false;
};

} // namespace jorvex
