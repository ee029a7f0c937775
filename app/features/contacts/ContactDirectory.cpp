/*
 * Builds the lettered contact list by filtering, grouping by letter, sorting each group and then
 * emitting the groups, and decides from the result whether letters are worth showing. Between
 * calls it keeps nothing but what the caller's NameOrder holds.
 */
#include "features/contacts/ContactDirectory.h"

namespace jorvex {

QList<DirectorySection> contactSections(const std::optional<ContactItem>& self,
                                        const QList<ContactItem>& book, const QString& query,
                                        NameOrder& order)
{
    const auto needle = query.trimmed().toLower();
    QMap<QString, QList<ContactItem>> groups;
    const auto add = [&](const ContactItem& contact) {
        if (needle.isEmpty() || contact.matchesQuery(needle))
            groups[directoryLetter(contact.name)].append(contact);
    };
    const auto selfKey = self ? self->stableKey() : QString();
    if (self)
        add(*self);
    for (const auto& contact : book) {
        // The book's copy of the user is dropped even when the self contact failed the query. With
        // an empty selfKey there is nothing to compare, so the whole book goes through.
        if (selfKey.isEmpty() || contact.stableKey() != selfKey)
            add(contact);
    }
    order.startSorting();
    for (auto& group : groups) {
        // The self contact stays where it was put, ahead of its letter.
        const bool selfLeads = self && !group.isEmpty() && group.front().stableKey() == selfKey;
        // Self was added before the book, so it can only be at index 0; mid(1) keeps it out of the
        // sort.
        auto others = group.mid(selfLeads ? 1 : 0);
        order.sort(others, &ContactItem::name, &ContactItem::stableKey);
        group = selfLeads ? QList{group.front()} + others : others;
    }
    QList<DirectorySection> sections;
    // QMap iterates in key order, where "#" comes before "A", so it is skipped here and appended
    // below.
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it.key() != "#")
            sections.append({it.key(), std::move(it.value())});
    }
    if (groups.contains("#"))
        sections.append({"#", groups.value("#")});
    return sections;
}

bool usesLetterIndex(const QList<DirectorySection>& sections, bool searching, bool desktop)
{
    qsizetype total = 0;
    for (const auto& section : sections)
        total += section.contacts.size();
    if (searching || total < 1)
        return false;
    return !desktop || (total >= 12 && sections.size() >= 2);
}

} // namespace jorvex
