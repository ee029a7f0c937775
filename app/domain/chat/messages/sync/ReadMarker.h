#pragma once

#include "domain/chat/messages/timeline/Timeline.h"

namespace jorvex {

class MessageService;

/// Marks a conversation read, here and on the server, for as long as it is on screen.
class ReadMarker : public QObject {
public:
    ReadMarker(Timeline& timeline, MessageService& messages);

    bool isActive() const { return isActive_; }
    void setActive(bool active) { isActive_ = active; }
    /// Does nothing while the conversation is not on screen.
    void markAsReadUpToSeq(qint64 seq);

private:
    Task<> report();

    Timeline& timeline_;
    MessageService& messages_;
    bool isActive_ = false;
    qint64 unreportedSeq_ = 0;
};

} // namespace jorvex
