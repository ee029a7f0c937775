#pragma once

#include "domain/chat/messages/MessageItem.h"

namespace jorvex {

/// What an answer to the message quotes of it.
QString quotedContent(const MessageItem& message);

/// The line that stands for a message being answered or edited.
QString messagePreview(const MessageItem& message);

/// The height of the text area in a window that high. `chosen` is what the user dragged it to, or 0.
qreal textAreaHeight(qreal windowHeight, bool hasDrafts, qreal chosen);

} // namespace jorvex
