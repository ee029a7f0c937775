/*
 * Adds up the unread counts of four sources and signals when the sum changes. A change in any
 * source leads to count(), which starts again from the current values, so the total cannot drift
 * from what the sources hold.
 */
#include "domain/chat/summaries/InboxUnread.h"

#include "core/utils/Counts.h"
#include "domain/chat/list/ChatListNotifier.h"

namespace jorvex {

// The object holds both leases for as long as it exists, which keeps the two controllers alive and
// following the server even when no view shows them.
const Provider<InboxUnread> inboxUnreadProvider{Lifetime::account, [] {
                                                    return std::make_unique<InboxUnread>(
                                                        chatListProvider().rows(), bulletinProvider(),
                                                        fileAssistantProvider(), selfChatProvider());
                                                }};

InboxUnread::InboxUnread(const ChatRows& chats, const BulletinController& bulletins,
                         Lease<FileAssistantController> fileAssistant,
                         Lease<FileAssistantController> selfChat)
    : chats_(chats),
      bulletins_(bulletins),
      fileAssistant_(std::move(fileAssistant)),
      selfChat_(std::move(selfChat))
{
    connect(&chats_, &ChatRows::changed, this, &InboxUnread::count);
    connect(&bulletins_, &BulletinController::changed, this, &InboxUnread::count);
    connect(fileAssistant_.get(), &FileAssistantController::changed, this, &InboxUnread::count);
    connect(selfChat_.get(), &FileAssistantController::changed, this, &InboxUnread::count);
    // The sources may already hold counts, and without this call the total would stay 0 until one
    // of them next changes.
    count();
}

void InboxUnread::count()
{
    int total = chats_.unreadTotal();
    for (const int count :
         {bulletins_.inbox().unread, fileAssistant_->state().unreadCount, selfChat_->state().unreadCount})
        total = addUnread(total, count);
    // The new total is stored before the signal, so a listener that calls total() gets the new
    // number.
    if (std::exchange(total_, total) != total)
        emit changed();
}

} // namespace jorvex
