#include "shared/people/picker/NameInitial.h"

#include "core/utils/Pinyin.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

bool isHan(char32_t point)
{
    return QChar::script(point) == QChar::Script_Han;
}

} // namespace

QChar nameInitial(const QString& name)
{
    auto first = firstGraphemes(name.trimmed(), 1);
    if (first.isEmpty())
        return '#';
    if (isHan(first.toUcs4().first()))
        first = pinyinOf(first);
    if (first.isEmpty())
        return '#';
    const auto letter = first.front().toUpper();
    return letter >= 'A' && letter <= 'Z' ? letter : QChar('#');
}

QString nameSortKey(const QString& name)
{
    const auto trimmed = name.trimmed();
    const auto points = trimmed.toUcs4();
    if (std::ranges::none_of(points, isHan))
        return trimmed.toLower();
    // Each character on its own, so that the syllables keep apart from each other and from what follows.
    QString key;
    for (const char32_t point : points) {
        const auto character = QString::fromUcs4(&point, 1);
        key += isHan(point) ? pinyinOf(character) + ' ' : character;
    }
    // Decomposing lets the tone marks go.
    key = key.normalized(QString::NormalizationForm_D);
    key.removeIf([](QChar unit) { return unit.category() == QChar::Mark_NonSpacing; });
    return key.trimmed().toLower();
}

} // namespace jorvex
