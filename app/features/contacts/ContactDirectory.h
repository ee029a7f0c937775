#pragma once

#include "domain/contacts/book/SelfContact.h"

#include <QCollator>

namespace jorvex {

/// The section of a name: its first letter from A to Z, by its pinyin when it is Chinese, else "#".
QString directoryLetter(const QString& name);

struct DirectorySection {
    QString letter;
    QList<ContactItem> contacts;
};

/// The order of names within a letter, as people read them: Chinese names by their pinyin, Latin ones
/// alphabetically whatever their case and accents, and numbers by value. Spelling a name in pinyin is slow
/// for a book of thousands, so it keeps the keys of the names that the last two sortings met, and no more.
class NameOrder {
public:
    NameOrder();

    /// Begins a sorting of the whole book: what neither it nor the one before needs is let go.
    void startSorting() { earlierKeys_ = std::exchange(keys_, {}); }
    void sort(QList<ContactItem>& contacts);

private:
    QString keyOf(const QString& name);

    QCollator collator_;
    QHash<QString, QString> keys_;
    QHash<QString, QString> earlierKeys_;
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
