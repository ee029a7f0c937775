#include "core/services/socket/WSMessage.h"

#include "core/utils/Json.h"
#include "core/utils/OrderedJson.h"

namespace jorvex {

QString toString(WSConnectionState state)
{
    static constexpr const char* names[] = {"disconnected", "connecting", "connected", "reconnecting"};
    return QStringLiteral("WSConnectionState.") + names[int(state)];
}

WSMessage WSMessage::parse(const QString& text)
{
    const auto frame = Json::parse(text.toUtf8());
    return {frame["type"].string(), frame["seq"].optInteger(), frame.object()};
}

QJsonObject WSMessage::toJson() const
{
    QJsonObject frame{{"type", type}};
    if (seq)
        frame["seq"] = *seq;
    if (data)
        frame["data"] = *data;
    return frame;
}

QString WSMessage::toJsonString() const
{
    OrderedJson frame;
    frame.add("type", type);
    if (seq)
        frame.add("seq", *seq);
    if (data)
        frame.add("data", OrderedJson::of(*data, order));
    return QString::fromUtf8(frame.toBytes());
}

} // namespace jorvex
