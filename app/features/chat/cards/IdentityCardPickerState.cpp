/*
 * Fills one list of choices from either the chats or the contacts, as the argument "groups"
 * decides. The change signal of that source and each search lead to the same list method, which
 * filters the source anew with query_, so new data keeps the current search.
 */
#include "features/chat/cards/IdentityCardPickerState.h"

#include "domain/chat/list/ChatListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {

void IdentityCardPickerState::start()
{
    if (argument<bool>("groups")) {
        connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this,
                &IdentityCardPickerState::listGroups);
    } else {
        connect(&contactListProvider(), &ContactListNotifier::changed, this,
                &IdentityCardPickerState::listContacts);
        contactListProvider().initialize();
    }
    // Fills the list at once, without waiting for a change signal; the empty query lets every
    // group through.
    search({});
}

void IdentityCardPickerState::search(const QString& text)
{
    // Lower case here because listGroups compares it with names in lower case.
    query_ = text.trimmed().toLower();
    argument<bool>("groups") ? listGroups() : listContacts();
}

void IdentityCardPickerState::listGroups()
{
    QList<CardChoice> rows;
    for (const auto& chat : chatListProvider().allChats()) {
        if (chat->type == ChatType::group && chat->name.toLower().contains(query_))
            rows.append({chat->id, chat->name, chat->avatar});
    }
    choices_.assign(rows);
}

void IdentityCardPickerState::listContacts()
{
    QList<CardChoice> rows;
    for (const auto& contact : contactListProvider().contacts()) {
        if (contact.matchesQuery(query_))
            rows.append({contact.stableKey(), contact.name, contact.avatar});
    }
    // In the contact book's order.
    nameOrder_.sortListed(rows, &CardChoice::name, &CardChoice::id);
    choices_.assign(rows);
}

} // namespace jorvex
