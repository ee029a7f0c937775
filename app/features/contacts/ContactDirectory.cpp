#include "features/contacts/ContactDirectory.h"

#include "shared/people/picker/NameInitial.h"

namespace jorvex {

QString directoryLetter(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("#");
    const auto first = name.front();
    if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))
        return QString(first.toUpper());
    if (first.unicode() < 0x4E00 || first.unicode() > 0x9FA5)
        return QStringLiteral("#");
    // Converting is the slow part, and a book of thousands has only so many first characters.
    static QHash<QChar, QChar> initials;
    auto found = initials.find(first);
    if (found == initials.end())
        found = initials.insert(first, nameInitial(QString(first)));
    return QString(*found);
}

NameOrder::NameOrder() : collator_(QLocale(QLocale::English))
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(true);
}

QString NameOrder::keyOf(const QString& name)
{
    if (const auto found = keys_.constFind(name); found != keys_.cend())
        return *found;
    const auto earlier = earlierKeys_.constFind(name);
    return *keys_.insert(name, earlier != earlierKeys_.cend() ? *earlier : nameSortKey(name));
}

void NameOrder::sort(QList<ContactItem>& contacts)
{
    std::ranges::sort(contacts, [this](const ContactItem& one, const ContactItem& other) {
        const auto order = collator_.compare(keyOf(one.name), keyOf(other.name));
        if (order != 0)
            return order < 0;
        return std::tuple(one.name, one.stableKey()) < std::tuple(other.name, other.stableKey());
    });
}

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
        if (selfKey.isEmpty() || contact.stableKey() != selfKey)
            add(contact);
    }
    order.startSorting();
    for (auto& group : groups) {
        // The self contact stays where it was put, ahead of its letter.
        const bool selfLeads = self && !group.isEmpty() && group.front().stableKey() == selfKey;
        auto others = group.mid(selfLeads ? 1 : 0);
        order.sort(others);
        group = selfLeads ? QList{group.front()} + others : others;
    }
    QList<DirectorySection> sections;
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
