#pragma once

#include "core/router/Address.h"

namespace jorvex {

/// A registered address pattern with each ":name" filled in (":chatId" with the given chat, any other with
/// 1), and the query that its callers add, as the journeys that open every address open it.
inline QString registeredAddress(const QString& pattern, const QString& chatId)
{
    QStringList segments;
    for (const auto& segment : pattern.split('/', Qt::SkipEmptyParts))
        segments.append(!segment.startsWith(':') ? segment : segment == ":chatId" ? chatId : "1");
    const QList<std::pair<QString, QString>> query =
        pattern == "/chat/:chatId" ? QList<std::pair<QString, QString>>{{"name", "Bob"}, {"type", "private"}}
                                   : QList<std::pair<QString, QString>>{};
    return makeAddress(segments, query);
}

} // namespace jorvex
