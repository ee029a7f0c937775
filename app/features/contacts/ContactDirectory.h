#pragma once

#include "domain/contacts/book/SelfContact.h"

#include "shared/people/picker/NameOrder.h"

namespace jorvex {

struct DirectorySection {
    QString letter;
    QList<ContactItem> contacts;
};

/// The self contact first, then the book without the user's own entry, filtered by the query and grouped by
/// letter: A to Z in that order, "#" last. The self contact leads its group, and the others follow by name.
QList<DirectorySection> contactSections(const std::optional<ContactItem>& self,
                                        const QList<ContactItem>& book, const QString& query,
                                        NameOrder& order);

/// Whether the sections are worth a letter index and headers: never while searching, and on the desktop only
/// with 12 contacts or more in two sections or more.
bool usesLetterIndex(const QList<DirectorySection>& sections, bool searching, bool desktop);

} // namespace jorvex
