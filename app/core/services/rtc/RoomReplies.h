#pragma once

#include <QJsonObject>

namespace jorvex::roomReplies {

/// What the room plug-in put in a message.
inline QJsonObject pluginData(const QJsonObject& message)
{
    return message["plugindata"]["data"].toObject();
}

inline QString errorText(const QJsonObject& answer)
{
    const auto data = pluginData(answer);
    if (data.contains("error"))
        return data["error"].toString();
    return answer["error"]["reason"].toString();
}

inline int errorCode(const QJsonObject& answer)
{
    const auto data = pluginData(answer);
    if (data.contains("error_code"))
        return data["error_code"].toInt();
    return answer["error"]["code"].toInt();
}

/// The room plug-in's answer to a pin that is not the room's.
inline constexpr int pinRefused = 433;

inline bool isFailure(const QJsonObject& answer)
{
    return answer["janus"] == "error" || pluginData(answer).contains("error_code");
}

} // namespace jorvex::roomReplies
