/*
 * Splits an address into decoded segments and query values, and builds one from such parts. Pieces
 * are split before decoding and encoded before joining, so a slash inside one survives.
 */
#include "core/router/Address.h"

#include <QUrl>

namespace jorvex {
namespace {

QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

} // namespace

Address::Address(const QString& text)
{
    // An empty value keeps its place, or each value after it would move into the segment before.
    auto pieces = text.section('?', 0, 0).split('/');
    if (pieces.first().isEmpty())
        pieces.removeFirst();
    // A lone "/" comes down to one empty piece here, and ends with no segments and the path "/".
    if (pieces == QStringList{""})
        pieces.clear();
    path = '/' + pieces.join('/');
    for (const auto& piece : pieces)
        segments.append(decoded(piece));
    for (const auto& pair : text.section('?', 1).split('&', Qt::SkipEmptyParts))
        query.insert(decoded(pair.section('=', 0, 0)), decoded(pair.section('=', 1)));
}

QString makeAddress(const QStringList& segments, const QList<std::pair<QString, QString>>& query)
{
    QString address;
    for (const auto& segment : segments)
        address += '/' + encoded(segment);
    // Only the first value written takes the question mark; a skipped empty one leaves it for the
    // next.
    auto separator = '?';
    for (const auto& [name, value] : query) {
        if (!value.isEmpty())
            address += std::exchange(separator, '&') + encoded(name) + '=' + encoded(value);
    }
    return address;
}

} // namespace jorvex
