#pragma once

#include "features/chat/timeline/actions/MessageOptions.h"
#include "features/chat/timeline/actions/MessageSelection.h"

namespace jorvex {

/// Shows the menu of one message and does what the user chooses there.
class MessageMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It is a part of MessageTimelineState")

public:
    MessageMenu(ConversationContext& context, MessageSelection& selection, MessageForwarder& forwarder);

    /// The position is in the window.
    Q_INVOKABLE void open(const QString& messageId, QPointF position, const QString& selectedText);
    /// Sends a failed message again, as its entry here and its row's failed mark ask.
    Task<> resend(QString messageId);

signals:
    void deleting();

private:
    Task<> choose(MessageItem message, QPointF position, QString selectedText);
    void perform(MessageAction action, const MessageItem& message, const QString& selectedText);

    void copyText(const QString& text);
    Task<> copyImage(QString address);
    Task<> pin(QString messageId);
    void toggleFavorite(const MessageItem& message);
    void saveAs(const MessageItem& message);
    Task<> addEmoji(MessageItem message);
    void edit(const MessageItem& message);
    Task<> revoke(QString messageId);
    Task<> remove(QString messageId);

    ConversationContext& context_;
    MessageSelection& selection_;
    MessageForwarder& forwarder_;
};

} // namespace jorvex
