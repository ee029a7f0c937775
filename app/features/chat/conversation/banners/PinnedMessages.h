#pragma once

#include "core/services/api/MessageService.h"
#include "core/services/socket/WebSocketService.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

struct PinnedMessageEntry {
    Q_GADGET
    QML_VALUE_TYPE(pinnedMessageEntry)
    Q_PROPERTY(QString messageId MEMBER messageId CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bool canUnpin MEMBER canUnpin CONSTANT)

public:
    QString messageId;
    QString text;
    bool canUnpin = false;

    /// Reads a list of items, or the single entry of an older server. What is malformed is left out.
    static QList<PinnedMessageEntry> fromResponse(const Json& data);
    /// The text on one line, or a placeholder for a message without any.
    QString label() const;
    bool operator==(const PinnedMessageEntry&) const = default;
};

/// The pinned messages of a conversation, kept current by the server's events.
class PinnedMessages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page makes it")
    Q_PROPERTY(jorvex::ListModelBase* entries READ entries CONSTANT)
    Q_PROPERTY(QString firstLabel READ firstLabel NOTIFY changed)

public:
    PinnedMessages(ConversationContext& context, MessageService& messages, WebSocketService& socket);

    ListModel<PinnedMessageEntry>* entries() { return &entries_; }
    QString firstLabel() const { return entries_.count() > 0 ? entries_.at(0).label() : QString(); }

    /// A failure leaves the entries as they were.
    Task<> load();
    /// Opens the list, from which the user jumps to a message or unpins it.
    Q_INVOKABLE void showList() { choose(); }

signals:
    void changed();

private:
    Task<> choose();
    Task<> unpin(QString messageId);

    ConversationContext& context_;
    MessageService& messages_;
    ListModel<PinnedMessageEntry> entries_{&PinnedMessageEntry::messageId};
    Generation loads_;
};

} // namespace jorvex
