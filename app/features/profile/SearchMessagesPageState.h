#pragma once

#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/chat/messages/MessageHit.h"

namespace jorvex {

/// Searches the private chat with one person as the user types; a hit opens the chat at that message, above
/// this page.
class SearchMessagesPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,name")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* hits READ hits CONSTANT)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    ListModelBase* hits() { return &hits_; }
    QString hint() const;

    /// Every change of the field asks anew; an answer to an earlier text is dropped.
    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void open(const QString& messageId);

private:
    Task<> fetch(QString keyword, Generation::Ticket ticket);

    ListModel<MessageHit> hits_{&MessageHit::id};
    Generation searches_;
};

} // namespace jorvex
