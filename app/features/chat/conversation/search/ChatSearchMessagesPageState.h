#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/chat/messages/MessageHit.h"

namespace jorvex {

/// Searches one conversation on the server as the user types. The page closes with the chosen message's id.
class ChatSearchMessagesPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,chatName")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* hits READ hits CONSTANT)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    ListModelBase* hits() { return &hits_; }
    QString hint() const;

    Q_INVOKABLE void search(const QString& query);

private:
    Task<> fetch(QString query);

    ListModel<MessageHit> hits_{&MessageHit::id};
    Timer pause_;
    Generation queries_;
};

} // namespace jorvex
