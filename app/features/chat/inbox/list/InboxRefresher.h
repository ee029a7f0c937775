#pragma once

#include "core/services/session/SystemSettingsService.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {

/// Loads what the inbox shows when it opens, and again whenever the user returns to the window.
class InboxRefresher : public QObject {
public:
    void start();

private:
    Task<> syncOfficialContacts();

    ChatListNotifier& chats_ = chatListProvider();
    ContactListNotifier& contacts_ = contactListProvider();
    SystemSettingsService& settings_ = systemSettingsServiceProvider();
    Timer contactLoad_;
};

} // namespace jorvex
