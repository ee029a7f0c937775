/*
 * Converts a queued message to the JSON object that the outbox stores, and back. Writing turns
 * empty texts and absent numbers into null, and leaves out the quote, the mentions and the burn
 * settings when they are not set. Reading throws when the id, the chat or the time is null, while
 * a type out of range becomes text.
 */
#include "core/services/outbox/OfflineMessage.h"

namespace jorvex {
namespace {

QJsonValue orNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue() : text;
}

QJsonValue orNull(std::optional<qint64> number)
{
    return number ? QJsonValue(*number) : QJsonValue();
}

OfflineMessageType typeOf(double index)
{
    // The bound follows the last enumerator, so voice has to stay last. 4 gives voice and 4.7 is
    // cut to it; 5, -1 and NaN fail the test and give text.
    const bool known = index >= 0 && index < int(OfflineMessageType::voice) + 1;
    return known ? OfflineMessageType(int(index)) : OfflineMessageType::text;
}

} // namespace

OfflineMessage OfflineMessage::fromJson(const Json& json)
{
    // Checked before anything is built; the queue's load() catches the error and skips just this
    // item.
    if (json["id"].isNull() || json["chatId"].isNull() || json["createdAt"].isNull())
        throw JsonError("a queued message needs an id, a chat and a time");

    // A negative burnAfterSeconds is raised to 0, which leaves the time to the server.
    OfflineMessage message{
        .id = json["id"].string(),
        .chatId = json["chatId"].string(),
        .type = typeOf(json["type"].number()),
        .content = json["content"].string(),
        .mentions = json["mentions"].strings(),
        .burnAfterRead = json["burnAfterRead"].boolean(),
        .burnAfterSeconds = std::max<qint64>(json["burnAfterSeconds"].integer(), 0),
        .localPath = json["localPath"].string(),
        .width = json["width"].optInteger(),
        .height = json["height"].optInteger(),
        .duration = json["duration"].optInteger(),
        .fileName = json["fileName"].string(),
        .createdAt = json["createdAt"].time(),
        .retryCount = json["retryCount"].integer(),
    };
    if (const auto quote = json["replyTo"]; quote.isObject())
        message.replyTo = {quote["messageId"].string(), quote["senderName"].string(),
                           quote["content"].string()};
    return message;
}

QJsonObject OfflineMessage::toJson() const
{
    QJsonObject json{
        {"id", id},
        {"chatId", chatId},
        {"type", int(type)},
        {"content", orNull(content)},
        {"localPath", orNull(localPath)},
        {"width", orNull(width)},
        {"height", orNull(height)},
        {"duration", orNull(duration)},
        {"fileName", orNull(fileName)},
        {"createdAt", createdAt.toLocalTime().toString(Qt::ISODateWithMs)},
        {"retryCount", retryCount},
    };
    if (replyTo) {
        json["replyTo"] = QJsonObject{{"messageId", replyTo->messageId},
                                      {"senderName", replyTo->senderName},
                                      {"content", replyTo->content}};
    }
    if (!mentions.isEmpty())
        json["mentions"] = QJsonArray::fromStringList(mentions);
    if (burnAfterRead)
        json["burnAfterRead"] = true;
    // The seconds are stored only along with the flag.
    if (burnAfterRead && burnAfterSeconds > 0)
        json["burnAfterSeconds"] = burnAfterSeconds;
    return json;
}

} // namespace jorvex
