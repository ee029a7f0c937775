/*
 * Reads single JSON values and writes optional texts by the rules that the records share.
 */
#include "core/services/api/WireFields.h"

#include "core/async/Clock.h"
#include "core/network/ApiConfig.h"

#include <limits>

namespace jorvex::wire {

int smallInteger(const Json& value, int fallback)
{
    using Limits = std::numeric_limits<int>;
    // Clamps while the number still has 64 bits, so 3000000000 becomes 2147483647 instead of
    // wrapping to a negative value.
    return int(std::clamp<qint64>(value.integer(fallback), Limits::min(), Limits::max()));
}

WireType messageType(const Json& value)
{
    // A number without a named WireType is kept as it is.
    return WireType{smallInteger(value, static_cast<int>(WireType::text))};
}

QString mediaAddress(const Json& value)
{
    return ApiConfig::getMediaUrl(value.string());
}

QDateTime timeOrNow(const Json& value)
{
    return value.isNull() ? Clock::now() : value.time();
}

void putUnlessEmpty(QJsonObject& object, const QString& key, const QString& text)
{
    if (!text.isEmpty())
        object.insert(key, text);
}

} // namespace jorvex::wire
