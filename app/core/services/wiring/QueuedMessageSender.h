#pragma once

#include "core/services/outbox/OfflineMessageQueue.h"

// The offline queue's handlers. The queue outlives accounts, so they look up the account's services anew for
// every message.
namespace jorvex {

Task<OfflineSendOutcome> sendQueuedMessage(OfflineMessage message);
Task<> markQueuedOfflineMessageFailed(OfflineMessage message);

} // namespace jorvex
