/*
 * Parses a message, turns it into a row, then into its stored form and back, and compares the
 * identity. Input that is not a valid message ends the run early without a finding.
 */
#include "domain/chat/messages/MessageItem.h"
#include "domain/chat/models/ChatCountdown.h"
#include "domain/chat/models/SystemMessageText.h"
#include "fuzz/Fuzzing.h"

namespace jorvex {

/// A message's road from the wire to a row, into the store and back.
void fuzz(const QByteArray& input)
{
    Message message;
    try {
        message = Message::fromJson(Json::parse(input));
    } catch (const JsonError&) {
        return;
    }
    const auto row = MessageItem::fromApiMessage(message, "me");
    const auto restored = MessageItem::fromMessageModel(row.toMessageModel());
    promise(restored.id == row.id && restored.seq == row.seq, "a stored row keeps its identity");

    // The results are dropped: these two calls only have to get through any content without
    // crashing.
    resolveSystemMessageText(row.content, "me");
    resolveServerPreviewText(row.content, "me");
    if (const auto countdown = ChatCountdown::tryParse(row.content))
        promise(countdown->seconds > 0 && countdown->seconds <= ChatCountdown::maxSeconds,
                "a countdown is bounded");
}

} // namespace jorvex
