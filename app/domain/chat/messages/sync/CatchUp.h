#pragma once

#include "core/async/Coordination.h"
#include "domain/chat/messages/timeline/Timelines.h"

namespace jorvex {

class ChatListNotifier;
class MessageService;

/// Keeps the closed conversations in step with the inbox: after a reconnect it stores what they missed, and
/// it forgets one that was deleted.
class CatchUp : public QObject {
public:
    CatchUp(Timelines& timelines, MessageService& messages, ChatListNotifier& inbox);

private:
    Task<> prefetchMissedMessagesAfterReconnect(QStringList chatIds);
    /// Tells whether there was anything to store.
    Task<bool> prefetch(Timeline* timeline);

    Timelines& timelines_;
    MessageService& messages_;
    SingleFlight<> run_;
};

extern const Provider<CatchUp> catchUpProvider;

} // namespace jorvex
