#pragma once

#include "domain/chat/messages/MessageItem.h"

namespace jorvex {

/// What an answer to the message quotes of it.
QString quotedContent(const MessageItem& message);

/// The line that stands for a message being answered or edited.
QString messagePreview(const MessageItem& message);

/// What the text being written asks of its area: the height of all its lines with the padding around them,
/// the height of one line, and the padding under the last.
struct TextExtent {
    qreal height = 0;
    qreal line = 0;
    qreal bottomPadding = 0;
};

/// The height of the text area in a window that high. `chosen` is what the user dragged it to, or 0; without
/// a choice the area grows with its text up to its limit.
qreal textAreaHeight(qreal windowHeight, bool hasDrafts, qreal chosen, TextExtent text = {});

} // namespace jorvex
