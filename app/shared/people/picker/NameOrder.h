#pragma once

#include <QCollator>
#include <QHash>
#include <QList>

#include <functional>

namespace jorvex {

/// The section of a name: its first letter from A to Z, by its pinyin when it is Chinese, else "#".
QString directoryLetter(const QString& name);

/// The order of names as the contact book lists them and people read them: by letter from A to Z with "#"
/// last, and within a letter Chinese names by their pinyin, Latin ones alphabetically whatever their case and
/// accents, and numbers by value. Spelling a name in pinyin is slow for a book of thousands, so it keeps the
/// keys of the names that the last two sortings met, and no more.
class NameOrder {
public:
    NameOrder();

    /// Begins a sorting of a whole list: what neither it nor the one before needs is let go.
    void startSorting() { earlierKeys_ = std::exchange(keys_, {}); }
    /// Below zero when `one` reads before `other` within a letter, zero when they read alike.
    int compare(const QString& one, const QString& other);
    /// The same, with the letters first.
    int compareListed(const QString& one, const QString& other);

    /// Sorts the items by their names within a letter; names that read alike by themselves and then by `tie`,
    /// which tells the items apart.
    template <class T, class Tie>
    void sort(QList<T>& items, QString T::* name, Tie tie)
    {
        sortBy(items, name, tie, &NameOrder::compare);
    }
    /// Sorts the items as the contact book lists them.
    template <class T, class Tie>
    void sortListed(QList<T>& items, QString T::* name, Tie tie)
    {
        startSorting();
        sortBy(items, name, tie, &NameOrder::compareListed);
    }

private:
    template <class T, class Tie>
    void sortBy(QList<T>& items, QString T::* name, Tie tie,
                int (NameOrder::*comparison)(const QString&, const QString&))
    {
        std::ranges::sort(items, [&](const T& one, const T& other) {
            const auto order = (this->*comparison)(one.*name, other.*name);
            if (order != 0)
                return order < 0;
            return std::tuple(one.*name, std::invoke(tie, one)) <
                   std::tuple(other.*name, std::invoke(tie, other));
        });
    }

    QString keyOf(const QString& name);

    QCollator collator_;
    QHash<QString, QString> keys_;
    QHash<QString, QString> earlierKeys_;
};

} // namespace jorvex
