#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/chat/messages/MessageHit.h"

namespace jorvex {

/// Searches one conversation on the server as the user types. Within the conversation the page closes with
/// the chosen message's id; from a person's profile (`opensChat`) it opens the conversation at that message
/// above itself, and keeps its hits for the way back. "kind" ("group" or "channel"; a private chat without
/// it) is the conversation's, for the address it opens and the page's wording.
class ChatSearchMessagesPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,chatName,opensChat,kind")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* hits READ hits CONSTANT)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString kind READ kind CONSTANT)

public:
    ListModelBase* hits() { return &hits_; }
    QString hint() const;
    QString kind() const { return argument("kind").isEmpty() ? QStringLiteral("private") : argument("kind"); }

    /// What the empty list says, before anything was typed and when nothing was found.
    Q_INVOKABLE QString emptyTitle(bool typed, int language) const;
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
