#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/services/session/User.h"
#include "domain/contacts/book/ContactItem.h"

namespace jorvex {

/// The signed-in user as the first entry of the contacts tab, which opens the self chat; none without a uuid.
/// The name carries a "(me)" in the language.
std::optional<ContactItem> selfContact(const std::optional<User>& user,
                                       AppLanguage language = currentLanguage());

/// The section of a name: its first letter from A to Z, by its pinyin when it is Chinese, else "#".
QString directoryLetter(const QString& name);

struct DirectorySection {
    QString letter;
    QList<ContactItem> contacts;
};

/// The self contact first, then the book without the user's own entry, filtered by the query and grouped by
/// letter: A to Z in that order, "#" last, each group in book order.
QList<DirectorySection> contactSections(const std::optional<ContactItem>& self,
                                        const QList<ContactItem>& book, const QString& query);

/// Whether the sections are worth a letter index and headers: never while searching, and on the desktop only
/// with 12 contacts or more in two sections or more.
bool usesLetterIndex(const QList<DirectorySection>& sections, bool searching, bool desktop);

} // namespace jorvex
