#pragma once

#include "core/services/socket/WebSocketService.h"
#include "support/server/ServerTest.h"

namespace jorvex {

/// Alice's socket, without a session around it, on a stopped clock.
class SocketTest : public ServerTest {
protected:
    using enum WSConnectionState;

    SocketTest()
    {
        Clock::freeze();
        socket.registerHandler("reconnected", &context, [this](const Json&) { ++reconnects; });
    }

    void awaitConnection() { ASSERT_EVENTUALLY(socket.state(), connected); }

    void connectAsAlice()
    {
        socket.followSession(token);
        awaitConnection();
    }

    /// Returns when the server has all that the client sent, and the client all that the server sent.
    void exchangeFrames()
    {
        const QObject waiter;
        bool answered = false;
        socket.registerHandler("online_status", &waiter, [&](const Json&) { answered = true; });
        socket.queryOnlineStatus({});
        ASSERT_EVENTUALLY(answered, true);
    }

    int handshakes() const { return server.requestCount("GET /ws"); }
    static int linesWith(const QString& text) { return int(loggedLines().filter(text).size()); }

    WebSocketService& socket = webSocketServiceProvider();
    const QString token = server.issueToken("alice");
    int reconnects = 0;
    QObject context;
};

} // namespace jorvex
