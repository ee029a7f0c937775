#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"

namespace jorvex {

struct MessageHit {
    Q_GADGET
    QML_VALUE_TYPE(messageHit)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString senderName MEMBER senderName CONSTANT)
    Q_PROPERTY(QString senderAvatar MEMBER senderAvatar CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)

public:
    QString id;
    QString senderName;
    QString senderAvatar;
    QString text;
    QString time;

    bool operator==(const MessageHit&) const = default;
};

/// The time of a hit, with as much of its date as differs from today's.
QString hitTimeLabel(const QDateTime& time, const QDateTime& now = Clock::now());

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
