#pragma once

#include "core/network/ApiResponse.h"
#include "domain/chat/messages/timeline/Timeline.h"

namespace jorvex {

class MessageService;

/// What the user does to single messages. Each asks the server first, so nothing has to be rolled back.
class MessageActions : public QObject {
public:
    MessageActions(Timeline& timeline, MessageService& messages) : timeline_(timeline), messages_(messages) {}

    // Each tells whether the server agreed; only then does the row change.
    Task<bool> edit(const QString& id, const QString& text);
    Task<bool> revoke(QString id);
    Task<bool> addReaction(const QString& id, const QString& emoji, const QString& userName);
    Task<bool> removeReaction(const QString& id, const QString& emoji);
    /// Removes the message from this device for good, whatever the server says.
    Task<> remove(QString id, bool syncServer = false);

    Task<bool> forward(QString id, QString targetChatId);
    /// Code 400 without a message means that this media may not be forwarded.
    Task<ApiResponse<Message>> forwardPreviewMedia(const MessageItem& item, const QString& targetChatId);

private:
    Task<bool> amendOnSuccess(Task<ApiResponse<>> request, QString id, RowEdit edit);

    Timeline& timeline_;
    MessageService& messages_;
};

} // namespace jorvex
