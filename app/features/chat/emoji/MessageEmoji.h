#pragma once

#include "core/async/Task.h"
#include "domain/chat/messages/MessageItem.h"

// Taking an emoji or a picture from a conversation into the favourite emoji.
namespace jorvex {

bool canAddMessageEmoji(const MessageItem& message);

/// Whether it is among the favourites now; it never throws. `isActive` is asked after every wait, perhaps
/// when the caller has gone, so it holds the caller by a QPointer.
Task<bool> addMessageEmoji(const MessageItem& message, std::function<bool()> isActive);

QString messageEmojiFeedback(bool added);

} // namespace jorvex
