#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace jorvex::devserver {

QDateTime now();
/// Lets a test move the server through time together with the client.
void setTimeSource(QDateTime (*source)());

QString newId();
/// An unguessable text that is safe in addresses.
QString newSecret();

/// ISO 8601 in UTC; null for an invalid time.
QJsonValue wireTime(const QDateTime& time);
/// Null for an empty text.
QJsonValue orNull(const QString& text);
QJsonObject merged(QJsonObject base, const QJsonObject& more);

/// The first record that the test accepts, or null.
template <class Records>
auto* findIf(Records& records, const auto& test)
{
    const auto found = std::find_if(records.begin(), records.end(), test);
    return found == records.end() ? nullptr : &*found;
}

/// The first record whose field has the value, or null: `findBy(users, &User::phone, phone)`.
template <class Records>
auto* findBy(Records& records, auto field, const auto& value)
{
    return findIf(records, [&](const auto& record) { return record.*field == value; });
}

} // namespace jorvex::devserver
