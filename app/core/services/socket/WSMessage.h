#pragma once

#include <QJsonObject>

#include <optional>

namespace jorvex {

enum class WSConnectionState { disconnected, connecting, connected, reconnecting };

/// "WSConnectionState." and the member's name.
QString toString(WSConnectionState state);

/// One frame of the event socket.
struct WSMessage {
    QString type;
    std::optional<qint64> seq;
    /// The payload of an outgoing frame; for an incoming one, the whole frame.
    std::optional<QJsonObject> data;
    /// The order in which an outgoing payload writes its members; any others follow sorted.
    QStringList order;

    /// Reads an incoming frame; throws JsonError for a malformed one.
    static WSMessage parse(const QString& text);

    QJsonObject toJson() const;
    /// The text that goes out: "type", "seq" and "data", in that order.
    QString toJsonString() const;
};

} // namespace jorvex
