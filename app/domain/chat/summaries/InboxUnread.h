#pragma once

#include "domain/chat/list/ChatRows.h"
#include "domain/chat/summaries/BulletinController.h"
#include "domain/chat/summaries/FileAssistantController.h"

namespace jorvex {

/// The number on the rail, the taskbar and the tray: the unread messages of all conversations, muted or not,
/// of the bulletins, of the file assistant and of the self chat.
class InboxUnread : public QObject {
    Q_OBJECT

public:
    InboxUnread(const ChatRows& chats, const BulletinController& bulletins,
                Lease<FileAssistantController> fileAssistant, Lease<FileAssistantController> selfChat);

    int total() const { return total_; }

signals:
    void changed();

private:
    void count();

    const ChatRows& chats_;
    const BulletinController& bulletins_;
    const Lease<FileAssistantController> fileAssistant_;
    const Lease<FileAssistantController> selfChat_;
    int total_ = 0;
};

extern const Provider<InboxUnread> inboxUnreadProvider;

} // namespace jorvex
