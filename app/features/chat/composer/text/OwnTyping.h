#pragma once

#include "core/async/Clock.h"

namespace jorvex {

class WebSocketService;

/// Tells a conversation that the user is typing: "start" once per burst of edits, and "stop" after it.
class OwnTyping {
public:
    OwnTyping(WebSocketService& socket, QString chatId) : socket_(socket), chatId_(std::move(chatId)) {}
    ~OwnTyping() { stop(); }

    void follow(const QString& text);
    void stop();

private:
    WebSocketService& socket_;
    const QString chatId_;
    bool typing_ = false;
    Timer silence_;
};

} // namespace jorvex
