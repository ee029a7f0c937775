/*
 * Fills the people picker from the contact book and builds the group request from the selection.
 * New contacts or a new query rebuild the picker's people, while changes of the settings or the
 * picker only announce that page properties may differ.
 */
#include "features/chat/inbox/create/CreateGroupState.h"

#include "features/chat/inbox/create/ContactChoice.h"

namespace jorvex {
namespace {

constexpr Duration searchPause = 120ms;

} // namespace

void CreateGroupState::start()
{
    connect(&contacts_, &ContactListNotifier::changed, this, &CreateGroupState::list);
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    connect(&picker_, &PeoplePicker::changed, this, &PageState::changed);
    // What the contact book already holds is listed before the loading starts.
    list();
    ensureContactsLoaded();
}

Task<> CreateGroupState::ensureContactsLoaded()
{
    co_await contacts_.initialize();
    if (contacts_.shouldRefresh())
        co_await contacts_.loadFromServer();
    loadingContacts_ = false;

    const auto initial = argument("initialMemberId");
    const auto contact = contacts_.find(initial);
    // The check of the selection keeps toggle() from undoing a choice made while the contacts were
    // loading.
    if (contact && contact->uuid == initial && !picker_.selectedIds().contains(initial))
        picker_.toggle(initial);
    emit changed();
}

Task<> CreateGroupState::reload()
{
    loadingContacts_ = true;
    emit changed();
    co_await contacts_.refresh();
    loadingContacts_ = false;
    emit changed();
}

void CreateGroupState::search(const QString& text)
{
    // The text is copied because the lambda runs after this call has returned. Until then query_
    // and isSearching() keep their old values.
    searchPause_.once(searchPause, [this, text] {
        query_ = text.trimmed().toLower();
        list();
    });
}

void CreateGroupState::list()
{
    QList<Person> people;
    for (const auto& contact : contacts_.contacts()) {
        // Contacts with a blank uuid are left out, but those that miss the query are passed on
        // with matches set to false.
        if (!contact.uuid.trimmed().isEmpty())
            people.append(personOf(contact, contact.matchesQuery(query_)));
    }
    picker_.setPeople(people, pageMode_ ? PeoplePicker::Order::byInitial : PeoplePicker::Order::given);
}

ConversationDraft::Request CreateGroupState::request() const
{
    return [name = name(), members = picker_.selectedIds(),
            approval = joinApproval_](ChatListNotifier& chats, const QString& avatarUrl) {
        return chats.joining().createGroup(avatarUrl, approval, members, name);
    };
}

} // namespace jorvex
