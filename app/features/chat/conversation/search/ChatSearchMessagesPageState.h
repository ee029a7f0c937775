#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/chat/messages/MessageHit.h"

namespace jorvex {

/// Searches one conversation on the server as the user types. Within the conversation the page closes with
/// the chosen message's id; from a person's profile (`opensChat`) it opens the conversation at that message
/// above itself, and keeps its hits for the way back.
class ChatSearchMessagesPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,chatName,opensChat")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* hits READ hits CONSTANT)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    ListModelBase* hits() { return &hits_; }
    QString hint() const;

    Q_INVOKABLE void search(const QString& query);
    Q_INVOKABLE void choose(const QString& messageId);

private:
    Task<> fetch(QString query);
    bool opensChat() const { return argument<bool>("opensChat"); }

    ListModel<MessageHit> hits_{&MessageHit::id};
    Timer pause_;
    Generation queries_;
};

} // namespace jorvex
