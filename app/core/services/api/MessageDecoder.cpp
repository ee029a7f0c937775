/*
 * Turns raw message objects into `Message` records, decrypting those that carry an "e2ee" object.
 * `decodeAnswer` and `decodeList` unwrap an answer and call `decode`, which tries `decrypt` and
 * falls back to `withPlaceholder`. Failed decryption thus still yields a message, while a
 * malformed envelope throws JsonError, which the two wrappers turn into a failed answer or a
 * skipped item.
 */
#include "core/services/api/MessageDecoder.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/api/WireFields.h"
#include "core/services/e2ee/E2EEService.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

QString encryptedPlaceholder(WireType type)
{
    switch (type) {
    case WireType::image:
        return pickText("[加密图片]", "[加密圖片]", "[Encrypted photo]");
    case WireType::video:
        return pickText("[加密视频]", "[加密影片]", "[Encrypted video]");
    case WireType::voice:
        return pickText("[加密语音]", "[加密語音]", "[Encrypted voice]");
    case WireType::file:
        return pickText("[加密文件]", "[加密文件]", "[Encrypted file]");
    case WireType::location:
        return pickText("[加密位置]", "[加密位置]", "[Encrypted location]");
    case WireType::contact:
        return pickText("[加密名片]", "[加密名片]", "[Encrypted contact]");
    // Reached by text, by kinds that are not encryptable and by numbers that the enum does not
    // list.
    default:
        return pickText("[加密消息]", "[加密消息]", "[Encrypted message]");
    }
}

/// Nothing that lay beside the payload may pass for a part of it.
Message withBody(QJsonObject outer, const SealedBody& body)
{
    outer["content"] = body.content;
    // Writing null rather than leaving the key alone removes a quote that stood in the outer
    // object. The object is a by-value copy, so the caller's stays as it was.
    outer["reply_to"] = body.replyTo ? QJsonValue(*body.replyTo) : QJsonValue();
    outer["mentions"] = QJsonArray::fromStringList(body.mentions);
    return Message::fromJson(outer);
}

Message withPlaceholder(QJsonObject outer)
{
    // The type has to be read before the next line removes it. A fraction is cut off, so 2.7
    // counts as 2 and gets the photo text. Once the type is gone, the message no longer claims to
    // be a photo whose media its body lacks.
    const auto type = wire::messageType(QJsonValue(std::trunc(Json(outer)["type"].number())));
    outer.remove("type");
    auto message = withBody(outer, {.content = {{"text", encryptedPlaceholder(type)}}});
    message.isPlaceholder = true;
    return message;
}

} // namespace

Task<Message> MessageDecoder::decode(Json json)
{
    // An "e2ee" that is missing or not an object means a plain message.
    if (!json["e2ee"].isObject())
        co_return Message::fromJson(json);
    const auto message = co_await decrypt(json.object(), json["e2ee"]);
    // If an outer field is malformed, `withBody` throws inside `decrypt`, where the error is
    // swallowed; building the placeholder from the same object then throws again, this time out to
    // the caller.
    co_return message ? *message : withPlaceholder(json.object());
}

Task<ApiResponse<Message>> MessageDecoder::decodeAnswer(ApiResponse<> response)
{
    if (!response.isSuccess() || !response.data.isObject())
        co_return response.failure();
    try {
        co_return {response.code, response.message, co_await decode(response.data), response.httpStatus};
    } catch (const JsonError& error) {
        co_return detail::unreadablePayload("a message", error);
    }
}

Task<ApiResponse<QList<Message>>> MessageDecoder::decodeList(ApiResponse<QList<Json>> response)
{
    QList<Message> messages;
    // A failed answer, or one without data, skips the loop and returns an empty list under its own
    // code and message.
    const auto items = response.isSuccess() ? response.data.value_or(QList<Json>()) : QList<Json>();
    for (const auto& item : items) {
        try {
            // Awaited one at a time, which keeps the server's order. The catch inside the loop
            // limits a malformed message's cost to itself.
            messages.append(co_await decode(item));
        } catch (const JsonError& error) {
            logLine("Message") << "Skip malformed message:" << error.what();
        }
    }
    co_return {response.code, response.message, messages, response.httpStatus};
}

Task<std::optional<Message>> MessageDecoder::decrypt(QJsonObject outer, Json payload)
{
    try {
        // The await and `withBody` both sit inside the try, so an unreadable payload, a failed
        // decryption and a decrypted body of the wrong shape all end as an empty result.
        if (const auto body = co_await e2ee_.decryptPayload(E2EEPayload::fromJson(payload)))
            co_return withBody(outer, *body);
    } catch (const std::exception&) {
        // Whatever went wrong, the reader gets the placeholder, and the next fetch tries afresh.
    }
    co_return std::nullopt;
}

} // namespace jorvex
