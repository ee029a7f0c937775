#include "shared/people/picker/NameOrder.h"

#include "shared/people/picker/NameInitial.h"

#include <QLocale>

namespace jorvex {

QString directoryLetter(const QString& shown)
{
    // A name stands under its first letter, not under the space that a careless entry put before it.
    const auto name = shown.trimmed();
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

int NameOrder::compare(const QString& one, const QString& other)
{
    return collator_.compare(keyOf(one), keyOf(other));
}

int NameOrder::compareListed(const QString& one, const QString& other)
{
    const auto letter = directoryLetter(one);
    const auto otherLetter = directoryLetter(other);
    if (letter != otherLetter) {
        if (letter == "#" || otherLetter == "#")
            return letter == "#" ? 1 : -1;
        return letter < otherLetter ? -1 : 1;
    }
    return compare(one, other);
}

} // namespace jorvex
