#include "shared/people/picker/NameInitial.h"

#include "core/utils/Text.h"

#include <unicode/utrans.h>

namespace jorvex {
namespace {

QString pinyinOf(const QString& character)
{
    // Opening the rules takes a moment, so it waits for the first Chinese name.
    static const std::unique_ptr<UTransliterator, decltype(&utrans_close)> transliterator{
        [] {
            UErrorCode status = U_ZERO_ERROR;
            return utrans_openU(u"Han-Latin", -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
        }(),
        &utrans_close};
    if (!transliterator)
        return character;

    constexpr int room = 16;
    auto text = character.toStdU16String();
    auto length = int32_t(text.size());
    auto limit = length;
    text.resize(text.size() + room);
    UErrorCode status = U_ZERO_ERROR;
    utrans_transUChars(transliterator.get(), text.data(), &length, int32_t(text.size()), 0, &limit, &status);
    return U_SUCCESS(status) ? QString::fromUtf16(text.data(), length) : character;
}

} // namespace

QChar nameInitial(const QString& name)
{
    auto first = firstGraphemes(name.trimmed(), 1);
    if (first.isEmpty())
        return '#';
    // Decomposing takes the tone mark off a syllable that begins with its vowel.
    if (QChar::script(first.toUcs4().first()) == QChar::Script_Han)
        first = pinyinOf(first).normalized(QString::NormalizationForm_D);
    const auto letter = first.front().toUpper();
    return letter >= 'A' && letter <= 'Z' ? letter : QChar('#');
}

} // namespace jorvex
