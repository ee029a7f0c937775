#include "journeys/access/ChineseScript.h"

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace jorvex {
namespace {

QString converted(const QString& text, const char* direction)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Transliterator> convert(
        icu::Transliterator::createInstance(direction, UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !convert) {
        ADD_FAILURE() << "no conversion " << direction << ": " << u_errorName(status);
        return text;
    }
    icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    convert->transliterate(unicode);
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}

} // namespace

bool inScriptOf(const QString& text, AppLanguage language)
{
    if (language == AppLanguage::en)
        return true;
    // Converting a text into its own script changes none of its characters. Only Chinese characters are
    // compared: the conversion also turns the corner quotes that both languages use into curly ones.
    const auto other = converted(text, language == AppLanguage::zhTW ? "Hans-Hant" : "Hant-Hans");
    if (other.size() != text.size())
        return false;
    for (qsizetype at = 0; at < text.size(); ++at)
        if (text[at] != other[at] && text[at].script() == QChar::Script_Han)
            return false;
    return true;
}

} // namespace jorvex
