/*
 * Starts the loading of conversations and contacts, refreshes both whenever the application
 * resumes, and follows up on the official contacts.
 */
#include "features/chat/inbox/list/InboxRefresher.h"

#include "core/async/Await.h"

namespace jorvex {
namespace {

/// The conversations come first.
constexpr Duration contactLoadDelay = 800ms;

} // namespace

void InboxRefresher::start()
{
    chats_.initialize();
    contactLoad_.once(contactLoadDelay, [this] { contacts_.initialize(); });
    syncOfficialContacts();
    connect(&appLifecycleProvider(), &AppLifecycle::resumed, this, [this] {
        chats_.loader().silentRefresh();
        contacts_.silentRefresh();
    });
}

Task<> InboxRefresher::syncOfficialContacts()
{
    co_await nextTurn();
    const auto settings = co_await settings_.getSettings(true);
    // The contacts are synced only if the setting is on, and reloaded only if the sync reports
    // more than zero.
    if (settings.newUserFollowOfficial && co_await settings_.syncOfficialContacts() > 0)
        contacts_.loadFromServer(true);
}

} // namespace jorvex
