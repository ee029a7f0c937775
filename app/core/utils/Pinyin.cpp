#include "core/utils/Pinyin.h"

#include <QHash>

#include <unicode/utrans.h>

#include <memory>

namespace jorvex {
namespace {

/// One character's syllable as the transliterator spells it, tone marks and all.
QString transliterated(char32_t point)
{
    // Opening the rules takes a moment, so it waits for the first Chinese character. A transliterator
    // is not to be shared between threads.
    thread_local const std::unique_ptr<UTransliterator, decltype(&utrans_close)> transliterator{
        [] {
            UErrorCode status = U_ZERO_ERROR;
            return utrans_openU(u"Han-Latin", -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
        }(),
        &utrans_close};
    const auto character = QString::fromUcs4(&point, 1);
    if (!transliterator)
        return character;

    // A syllable with its tone mark is well within the buffer.
    auto buffer = character.toStdU16String();
    auto length = int32_t(buffer.size());
    auto limit = length;
    buffer.resize(32);
    UErrorCode status = U_ZERO_ERROR;
    utrans_transUChars(transliterator.get(), buffer.data(), &length, int32_t(buffer.size()), 0, &limit,
                       &status);
    return U_SUCCESS(status) ? QString::fromUtf16(buffer.data(), length) : character;
}

/// The syllable of a Chinese character in plain lower-case letters, remembered since names repeat them.
QString syllable(char32_t point)
{
    thread_local QHash<char32_t, QString> syllables;
    if (const auto known = syllables.constFind(point); known != syllables.cend())
        return *known;
    // Decomposing lets the tone marks go; ü is typed as v.
    auto spelt = transliterated(point).normalized(QString::NormalizationForm_D);
    spelt.replace(QStringLiteral(u"u\u0308"), QStringLiteral("v"));
    spelt.removeIf([](QChar unit) { return unit.category() == QChar::Mark_NonSpacing || unit.isSpace(); });
    spelt = spelt.toLower();
    syllables.insert(point, spelt);
    return spelt;
}

bool isHan(char32_t point)
{
    return QChar::script(point) == QChar::Script_Han;
}

template <typename Spell>
QString spellHan(const QString& text, Spell spell)
{
    QString spelt;
    spelt.reserve(text.size() * 3);
    for (const char32_t point : text.toUcs4()) {
        if (isHan(point))
            spelt += spell(syllable(point));
        else if (!QChar::isSpace(point))
            spelt += QString::fromUcs4(&point, 1).toLower();
    }
    return spelt;
}

} // namespace

QString pinyinOf(const QString& text)
{
    return spellHan(text, [](const QString& spelt) { return spelt; });
}

QString pinyinInitials(const QString& text)
{
    return spellHan(text, [](const QString& spelt) { return spelt.left(1); });
}

} // namespace jorvex
