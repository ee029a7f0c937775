#pragma once

#include <QHash>
#include <QStringList>

namespace jorvex {

/// An address inside the application, taken apart and decoded.
struct Address {
    explicit Address(const QString& text);

    QString path;
    QStringList segments;
    QHash<QString, QString> query;
    /// The values of the matched route's ":name" segments.
    QHash<QString, QString> parameters;
};

/// Builds an address, encoding every piece and leaving out empty query values. An empty segment stays, and
/// matches no route:
///
///     makeAddress({"user", id}, {{"name", name}})   // "/user/42?name=A%20B"
QString makeAddress(const QStringList& segments, const QList<std::pair<QString, QString>>& query = {});

} // namespace jorvex
