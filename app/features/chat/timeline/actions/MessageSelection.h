#pragma once

#include "features/chat/timeline/actions/MessageForwarder.h"

namespace jorvex {

/// The messages that are picked to be forwarded or deleted together. Selecting lasts while there are any.
class MessageSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It is a part of MessageTimelineState")
    /// The keys of the rows, in the order in which they were picked.
    Q_PROPERTY(QStringList keys READ keys NOTIFY changed)
    Q_PROPERTY(bool canForward READ canForward NOTIFY changed)

public:
    MessageSelection(ConversationContext& context, MessageForwarder& forwarder);

    const QStringList& keys() const { return keys_; }
    bool canForward() const;

    Q_INVOKABLE void toggle(const QString& key);
    Q_INVOKABLE void clear() { assign({}); }
    Q_INVOKABLE void forward();
    Q_INVOKABLE void remove();

signals:
    void changed();

private:
    void assign(const QStringList& keys);
    /// Lets go of what has burnt away, or was recalled or deleted.
    void prune();
    QList<MessageItem> oldestFirst() const;
    Task<> forwardAll();
    Task<> removeAll();

    ConversationContext& context_;
    MessageForwarder& forwarder_;
    QStringList keys_;
    SingleFlight<> forwarding_;
};

} // namespace jorvex
