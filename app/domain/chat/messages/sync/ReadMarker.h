#pragma once

#include "domain/chat/messages/timeline/Timeline.h"

namespace jorvex {

class ChatService;

/// Marks a conversation read, here and on the server, for as long as it is on screen.
class ReadMarker : public QObject {
public:
    ReadMarker(Timeline& timeline, ChatService& chats);

    bool isActive() const { return isActive_; }
    void setActive(bool active) { isActive_ = active; }
    /// Does nothing while the conversation is not on screen.
    void markAsReadUpToSeq(qint64 seq);

private:
    Task<> report();

    Timeline& timeline_;
    ChatService& chats_;
    bool isActive_ = false;
    qint64 unreportedSeq_ = 0;
};

} // namespace jorvex
