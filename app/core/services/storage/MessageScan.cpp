#include "core/services/storage/MessageScan.h"

#include "core/services/storage/MessageIndex.h"
#include "core/services/storage/Sql.h"

#include <QHash>

namespace jorvex::messageScan {
namespace {

/// How many patterns a term may take at most; beyond, comparing each text once is cheaper.
constexpr qsizetype patternLimit = 4;

/// For each case-folded character, the others that fold to it, as QString compares them ignoring case.
const QHash<char32_t, QList<char32_t>>& foldedFrom()
{
    static const auto classes = [] {
        QHash<char32_t, QList<char32_t>> classes;
        for (char32_t point = 0; point <= QChar::LastValidCodePoint; ++point) {
            if (QChar::isSurrogate(point))
                continue;
            if (const auto folded = QChar::toCaseFolded(point); folded != point)
                classes[folded].append(point);
        }
        return classes;
    }();
    return classes;
}

/// The other case of an ASCII letter, which LIKE takes for it; none for any other character.
std::optional<char32_t> asciiPartner(char32_t point)
{
    if (point >= 'a' && point <= 'z')
        return point - 'a' + 'A';
    if (point >= 'A' && point <= 'Z')
        return point - 'A' + 'a';
    return std::nullopt;
}

/// The characters that LIKE must be given so that, with the ASCII letters' other case, they match exactly
/// those that QString takes for `point` ignoring case. None where LIKE would take more.
std::optional<QList<char32_t>> spellings(char32_t point)
{
    const auto folded = QChar::toCaseFolded(point);
    QList<char32_t> same{folded};
    same.append(foldedFrom().value(folded));
    same.removeIf([folded](char32_t other) { return QChar::toCaseFolded(other) != folded; });
    std::ranges::sort(same);
    QList<char32_t> given, covered;
    for (const auto other : same) {
        if (covered.contains(other))
            continue;
        given.append(other);
        covered.append(other);
        if (const auto partner = asciiPartner(other)) {
            if (!same.contains(*partner))
                return std::nullopt;
            covered.append(*partner);
        }
    }
    return given;
}

QString escaped(char32_t point)
{
    const auto text = QString::fromUcs4(&point, 1);
    return text == "%" || text == "_" || text == "\\" ? '\\' + text : text;
}

/// The term's characters; none where it holds a lone surrogate, which is stored as a replacement character
/// that QString would not take for it.
std::optional<QList<char32_t>> charactersOf(const QString& term)
{
    QList<char32_t> points;
    for (qsizetype at = 0; at < term.size(); ++at) {
        const char16_t unit = term[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < term.size() && term[at + 1].isLowSurrogate())
            points.append(QChar::surrogateToUcs4(unit, term[++at].unicode()));
        else if (QChar::isSurrogate(unit))
            return std::nullopt;
        else
            points.append(unit);
    }
    return points;
}

} // namespace

const char* const withNuls = "MessageModel_withNuls";

QByteArray hasNul(const QByteArray& row)
{
    return "instr(" + messageIndex::searchedText(row) + ", char(0)) > 0";
}

void prepare(sql::Connection& database)
{
    database.execute(QByteArray("CREATE INDEX IF NOT EXISTS ") + withNuls +
                     " ON MessageModel (createdAt) WHERE " + hasNul("MessageModel"));
}

QStringList likePatterns(const QString& term)
{
    const auto points = charactersOf(term);
    if (!points || points->isEmpty())
        return {};
    QStringList patterns{"%"};
    for (const auto point : *points) {
        const auto given = spellings(point);
        if (point == 0 || !given || patterns.size() * given->size() > patternLimit)
            return {};
        QStringList longer;
        for (const auto& pattern : std::as_const(patterns)) {
            for (const auto other : *given)
                longer.append(pattern + escaped(other));
        }
        patterns = longer;
    }
    for (auto& pattern : patterns)
        pattern += '%';
    return patterns;
}

} // namespace jorvex::messageScan
