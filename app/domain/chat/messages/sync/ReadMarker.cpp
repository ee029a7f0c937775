/*
 * While active, takes the number of each received row, marks the timeline read up to it at once
 * and tells the server a turn later.
 */
#include "domain/chat/messages/sync/ReadMarker.h"

#include "core/async/Await.h"
#include "core/services/api/MessageService.h"

namespace jorvex {

ReadMarker::ReadMarker(Timeline& timeline, MessageService& messages)
    : timeline_(timeline), messages_(messages)
{
    connect(&timeline_, &Timeline::received, this,
            [this](const MessageItem& row) { markAsReadUpToSeq(row.seq); });
}

void ReadMarker::markAsReadUpToSeq(qint64 seq)
{
    if (!isActive_ || seq <= 0)
        return;
    timeline_.markIncomingRead(seq);
    // Zero means that no report waits; if 7 starts one, a 9 that comes before it runs only raises
    // the number sent.
    if (std::exchange(unreportedSeq_, std::max(unreportedSeq_, seq)) == 0)
        report();
}

Task<> ReadMarker::report()
{
    // Messages that come in together are reported in one request.
    co_await nextTurn();
    messages_.markAsRead(timeline_.chatId(), std::exchange(unreportedSeq_, 0));
}

} // namespace jorvex
