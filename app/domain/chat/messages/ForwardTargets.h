#pragma once

#include "core/async/Coordination.h"
#include "core/state/Container.h"
#include "domain/chat/list/ChatItem.h"

namespace jorvex {

class ApiClient;
class ChatListNotifier;

/// The conversations that a message can be forwarded to: those of the inbox, and the user's chat with
/// themselves, which is looked up when the inbox lacks it.
class ForwardTargets : public QObject {
    Q_OBJECT

public:
    ForwardTargets(QString userId, ChatListNotifier& inbox, ApiClient& api);

    /// The targets known now. A picker that shows them calls loadForwardChats() once and follows changed().
    QList<ChatItem> chats() const;
    /// The targets once the look-up has ended. One that got no answer is tried again by the next call.
    Task<QList<ChatItem>> loadForwardChats();

signals:
    void changed();

private:
    Task<> lookUpSelfTarget();

    const QString userId_;
    ChatListNotifier& inbox_;
    ApiClient& api_;
    SingleFlight<> lookUp_;
    bool isAnswered_ = false;
    std::optional<ChatItem> selfTarget_;
};

extern const Provider<ForwardTargets> forwardChatsProvider;

/// The rows with the self chat in front, unless they hold it already.
QList<ChatItem> withSelfTarget(QList<ChatItem> rows, const std::optional<ChatItem>& target);

} // namespace jorvex
