#include "core/utils/Text.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUuid>

#include <algorithm>

namespace jorvex {

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString firstNonBlank(std::initializer_list<QString> texts)
{
    for (const auto& text : texts) {
        if (auto trimmed = text.trimmed(); !trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

int graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString firstGraphemes(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int taken = 0; taken < count; ++taken) {
        if (finder.toNextBoundary() < 0)
            return text;
    }
    return text.left(finder.position());
}

QStringList textPieces(const QString& text, int length)
{
    QStringList pieces;
    for (auto line : text.split('\n')) {
        while (line.size() > length) {
            auto cut = int(line.lastIndexOf(' ', length - 1)) + 1;
            if (cut < length / 2)
                cut = length;
            // Never between the halves of a surrogate pair.
            if (line.at(cut - 1).isHighSurrogate())
                --cut;
            pieces.append(line.left(cut));
            line = line.mid(cut);
        }
        pieces.append(line);
    }
    return pieces;
}

QStringList textChunks(const QString& text, int length)
{
    QStringList chunks;
    QString chunk;
    bool started = false;
    const auto flush = [&] {
        if (started)
            chunks.append(std::exchange(chunk, {}));
        started = false;
    };
    for (const auto& line : text.split('\n')) {
        if (line.size() > length) {
            flush();
            chunks.append(textPieces(line, length));
            continue;
        }
        if (started && chunk.size() + 1 + line.size() > length)
            flush();
        chunk += started ? '\n' + line : line;
        started = true;
    }
    flush();
    return chunks;
}

QString sizeUpToMegabytes(qint64 bytes)
{
    constexpr qint64 kilobyte = 1024;
    constexpr qint64 megabyte = kilobyte * kilobyte;
    if (bytes < kilobyte)
        return QString::number(std::max<qint64>(bytes, 0)) + " B";
    const auto unit = bytes < megabyte ? kilobyte : megabyte;
    return QString::number(double(bytes) / double(unit), 'f', 1) + (unit == kilobyte ? " KB" : " MB");
}

QString safeFileName(const QString& name, const QString& fallback)
{
    static const QRegularExpression forbidden(
        R"([<>:"/\\|?*\p{Cc}\x{200E}\x{200F}\x{202A}-\x{202E}\x{2066}-\x{2069}])");
    static const QRegularExpression looseEnds(R"(^[.\s]+|[.\s]+$)");
    static const QRegularExpression device(R"(^(CON|PRN|AUX|NUL|CONIN\$|CONOUT\$|(COM|LPT)[0-9¹²³]) *(\.|$))",
                                           QRegularExpression::CaseInsensitiveOption);
    constexpr int maxBytes = 180;
    constexpr int maxExtension = 16;

    auto safe = QString::fromUtf8(name.toUtf8()).replace(forbidden, "_").remove(looseEnds);
    if (safe.toUtf8().size() > maxBytes) {
        const auto dot = safe.lastIndexOf('.');
        const auto extension = dot > 0 && safe.size() - dot <= maxExtension ? safe.sliced(dot) : QString();
        auto stem = safe.chopped(extension.size()).left(maxBytes);
        while ((stem + extension).toUtf8().size() > maxBytes || stem.back().isHighSurrogate())
            stem.chop(1);
        safe = stem.append(extension).remove(looseEnds);
    }
    if (safe.isEmpty())
        return fallback;
    return safe.contains(device) ? '_' + safe : safe;
}

} // namespace jorvex
