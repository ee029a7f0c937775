/*
 * Shows the contact book in a people picker, rebuilding it at once on a new query or a contact
 * change.
 */
#include "features/chat/inbox/create/NewChatSheetState.h"

#include "features/chat/inbox/create/ContactChoice.h"

namespace jorvex {

void NewChatSheetState::start()
{
    connect(&contacts_, &ContactListNotifier::changed, this, &NewChatSheetState::list);
    contacts_.initialize();
    list();
}

void NewChatSheetState::search(const QString& query)
{
    query_ = query;
    list();
}

void NewChatSheetState::list()
{
    QList<Person> people;
    // Every name contains the empty string, so all contacts match until something is typed.
    for (const auto& contact : contacts_.contacts())
        people.append(personOf(contact, contact.name.contains(query_, Qt::CaseInsensitive)));
    picker_.setPeople(people);
}

} // namespace jorvex
