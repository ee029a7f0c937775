#pragma once

#include "core/async/Coordination.h"

#include <QQmlEngine>

namespace jorvex {

class MessageService;
class ConversationContext;

/// The owner's nudge to all members of a group. How often it may be sent is the server's rule.
class GroupBuzz : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to a Composition")
    Q_PROPERTY(bool allowed READ isAllowed NOTIFY allowedChanged)

public:
    GroupBuzz(ConversationContext& context, MessageService& messages);

    bool isAllowed() const;
    /// Asks first, and does nothing while a buzz is under way.
    Q_INVOKABLE void send();

signals:
    void allowedChanged();

private:
    Task<> confirmAndSend();

    ConversationContext& context_;
    MessageService& messages_;
    SingleFlight<> sending_;
};

} // namespace jorvex
