#include "shared/people/picker/NameInitial.h"

#include "core/utils/Text.h"

#include <unicode/utrans.h>

namespace jorvex {
namespace {

QString pinyinOf(const QString& text)
{
    // Opening the rules takes a moment, so it waits for the first Chinese name.
    static const std::unique_ptr<UTransliterator, decltype(&utrans_close)> transliterator{
        [] {
            UErrorCode status = U_ZERO_ERROR;
            return utrans_openU(u"Han-Latin", -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
        }(),
        &utrans_close};
    if (!transliterator)
        return text;

    // A syllable with its tone mark and a space is at most eight units for each character.
    auto buffer = text.toStdU16String();
    auto length = int32_t(buffer.size());
    auto limit = length;
    buffer.resize(buffer.size() * 8 + 16);
    UErrorCode status = U_ZERO_ERROR;
    utrans_transUChars(transliterator.get(), buffer.data(), &length, int32_t(buffer.size()), 0, &limit,
                       &status);
    return U_SUCCESS(status) ? QString::fromUtf16(buffer.data(), length) : text;
}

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
    // Decomposing takes the tone mark off a syllable that begins with its vowel.
    if (isHan(first.toUcs4().first()))
        first = pinyinOf(first).normalized(QString::NormalizationForm_D);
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
        key += isHan(point) ? pinyinOf(character).trimmed() + ' ' : character;
    }
    // Decomposing lets the tone marks go.
    key = key.normalized(QString::NormalizationForm_D);
    key.removeIf([](QChar unit) { return unit.category() == QChar::Mark_NonSpacing; });
    return key.trimmed().toLower();
}

} // namespace jorvex
