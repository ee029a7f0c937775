#pragma once

#include "core/services/api/ChatService.h"
#include "core/services/socket/WebSocketService.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

/// The newest announcement of a group or channel. Whichever of a load and an event began last decides it.
class LatestAnnouncement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page makes it")
    /// The text on one line.
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(bool showing READ isShowing NOTIFY changed)

public:
    LatestAnnouncement(const ConversationContext& context, ChatService& chats, WebSocketService& socket);

    QString line() const { return text_.simplified(); }
    bool isShowing() const { return !text_.isEmpty() && !dismissed_; }

    Task<> load();
    /// Hides the bar until there is something new to say.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void showDetail() const;

signals:
    void changed();

private:
    void announce(const QString& text);

    const ConversationContext& context_;
    ChatService& chats_;
    QString text_;
    bool dismissed_ = false;
    Generation updates_;
};

} // namespace jorvex
