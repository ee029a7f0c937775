/*
 * Builds a message and its reactions from the server's JSON, leaving the body and the quote to the
 * records of MessageContent. A field of the wrong type throws JsonError, and
 * `MessageDecoder::decodeList` then skips that message. The decoder uses the same path for plain
 * messages and for encrypted ones, whose body it puts into the outer object first.
 */
#include "core/services/api/Message.h"

#include "core/services/api/WireFields.h"

namespace jorvex {

using namespace wire;

ReactionInfo ReactionInfo::fromJson(const Json& json)
{
    json.object();
    return {json["emoji"].string(), json["user_id"].string(), json["user_name"].string(),
            timeOrNow(json["created_at"])};
}

Message Message::fromJson(const Json& json)
{
    json.object();
    // A missing content is replaced by an empty object, because `MessageContent::fromJson` insists
    // on one; the message then has an empty body instead of being rejected. A missing status
    // counts as sent. "edited_at" has no fallback to the present, so an unedited message keeps an
    // invalid time.
    return {
        .groupBuzz = json["group_buzz"].isTrue(),
        .id = json["id"].text(),
        .msgId = json["msg_id"].string(),
        .chatId = json["chat_id"].string(),
        .seq = json["seq"].integer(),
        .senderId = json["sender_id"].string(),
        .senderName = json["sender_name"].string(),
        .senderAvatar = mediaAddress(json["sender_avatar"]),
        .senderNicknameColor = json["sender_nickname_color"].string(),
        .senderPremiumType = json["sender_premium_type"].string(),
        .senderEmojiAvatar = json["sender_emoji_avatar"].string(),
        .type = messageType(json["type"]),
        .content = MessageContent::fromJson(json["content"].orElse(QJsonObject())),
        .replyTo = optionalRecord<ReplyInfo>(json["reply_to"]),
        .mentions = json["mentions"].strings(),
        .reactions = json["reactions"].list(ReactionInfo::fromJson),
        .status = smallInteger(json["status"], statusSent),
        .isRevoked = json["is_revoked"].boolean(),
        .revokedBy = json["revoked_by"].string(),
        .isEdited = json["is_edited"].boolean(),
        .burnAfterRead = json["burn_after_read"].isTrue(),
        .burnAfterSeconds = smallInteger(json["burn_after_seconds"]),
        .createdAt = timeOrNow(json["created_at"]),
        .editedAt = json["edited_at"].time(),
    };
}

} // namespace jorvex
