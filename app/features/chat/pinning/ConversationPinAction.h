#pragma once

#include "core/async/Task.h"

namespace jorvex {

/// Waits for a pin or unpin request and explains its failure, unless the screen that asked has gone by then:
///
///     runConversationPinAction(this, chatListProvider().actions().togglePin(chatId));
Task<> runConversationPinAction(const QObject* screen, Task<> action);

} // namespace jorvex
