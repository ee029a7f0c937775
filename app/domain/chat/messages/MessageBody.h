#pragma once

#include "domain/chat/messages/MessageItem.h"

// The two directions between a row and what travels on the wire.
namespace jorvex {

struct MessageBody {
    WireType type = WireType::text;
    MessageContent content;
};

/// Gives a row the kind and the fields of a body. Every address becomes a full one on the server, so what a
/// peer sent is never taken for a local file.
void applyBody(MessageItem& item, const MessageBody& body);

/// The body that sends this row again or to another chat; nothing for a kind that the client cannot send,
/// and for media that is not on the server.
std::optional<MessageBody> bodyOf(const MessageItem& item);

MessageBody imageBody(const QString& caption, const MediaInfo& media);
std::optional<ReplyInfo> wireQuote(const MessageQuote& quote);

/// The MIME type that goes with the extension of a file name.
QString attachmentMimeType(const QString& fileName);

/// The place's title, else its address, else the word for a location.
QString locationLabel(const LocationInfo& place);

/// A row holds 0 for a number that is not known.
inline std::optional<qint64> ifKnown(qint64 number)
{
    return number > 0 ? std::optional(number) : std::nullopt;
}

} // namespace jorvex
