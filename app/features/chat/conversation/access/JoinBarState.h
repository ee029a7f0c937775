#pragma once

#include "features/chat/context/ConversationContext.h"

namespace jorvex {

/// The bar that stands in the composer's place: it says why the user cannot write, or offers to join.
class JoinBarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page makes it")
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool canJoin READ canJoin NOTIFY changed)
    Q_PROPERTY(bool waiting READ isWaiting NOTIFY changed)

public:
    JoinBarState(const ConversationContext& context, ChatListNotifier& inbox);

    QString text() const { return context_.access().text; }
    bool canJoin() const { return context_.access().kind == WriteAccess::Kind::mustJoin; }
    bool isWaiting() const { return context_.access().kind == WriteAccess::Kind::awaitingApproval; }

    Q_INVOKABLE void join();

signals:
    void changed();

private:
    Task<> joinChat();

    const ConversationContext& context_;
    ChatListNotifier& inbox_;
    SingleFlight<> joining_;
};

} // namespace jorvex
