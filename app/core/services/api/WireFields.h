#pragma once

#include "core/services/api/MessageContent.h"

/// The field rules that this module's records share.
namespace jorvex::wire {

/// A count or a code; one beyond the range of int is cut to that range.
int smallInteger(const Json& value, int fallback = 0);
WireType messageType(const Json& value);
/// A text that is a stored media path, as a full address.
QString mediaAddress(const Json& value);
/// A strict time; the present when it is missing.
QDateTime timeOrNow(const Json& value);

template <class Record>
std::optional<Record> optionalRecord(const Json& value)
{
    return value.isNull() ? std::nullopt : std::optional(Record::fromJson(value));
}

void putUnlessEmpty(QJsonObject& object, const QString& key, const QString& text);

template <class T>
void putIfSet(QJsonObject& object, const QString& key, const std::optional<T>& value)
{
    if (!value)
        return;
    if constexpr (requires { value->toJson(); })
        object.insert(key, value->toJson());
    else if constexpr (std::is_same_v<T, QStringList>)
        object.insert(key, QJsonArray::fromStringList(*value));
    else
        object.insert(key, *value);
}

} // namespace jorvex::wire
