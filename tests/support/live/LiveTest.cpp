#include "support/live/LiveTest.h"

#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"

namespace jorvex {
namespace {

QString signedInName()
{
    return authServiceProvider().user()->username;
}

} // namespace

LiveTest::LiveTest()
{
    Clock::freeze();
    signIn("alice");
    receiveEvents();
}

void LiveTest::receiveEvents()
{
    // A marker sent to a connection that the socket is replacing (a token renewal reconnects it) is lost with
    // that connection, so each new connection is sent one too. The messages themselves the client catches up
    // on by itself.
    const QObject context;
    bool arrived = false;
    auto& socket = webSocketServiceProvider();
    socket.registerHandler("marker", &context, [&](const Json&) { arrived = true; });
    const auto mark = [this] { server.push(signedInName(), "marker"); };
    QObject::connect(&socket, &WebSocketService::stateChanged, &context, [&](WSConnectionState state) {
        if (state == WSConnectionState::connected)
            mark();
    });
    mark();
    ASSERT_EVENTUALLY(arrived, true);
    settle();
}

void LiveTest::deliver(const QString& type, const QJsonObject& fields)
{
    server.push(signedInName(), type, fields);
    receiveEvents();
}

void LiveTest::awaitHeld(int count)
{
    ASSERT_EVENTUALLY(server.faults().heldCount(), count);
}

void LiveTest::reconnect()
{
    auto& socket = webSocketServiceProvider();
    server.cutSockets();
    ASSERT_EVENTUALLY(socket.isConnected(), false);
    // Longer than the first back-off with its jitter, and shorter than any time-out.
    Clock::advance(4s);
    ASSERT_EVENTUALLY(socket.isConnected() && server.socketCount(signedInName()) > 0, true);
    receiveEvents();
}

void LiveTest::refuse(const QString& pattern, int code, const QString& message)
{
    server.faults().answerWith(pattern, devserver::Response::envelope(code, message));
}

void LiveTest::answer(const QString& pattern, const QJsonObject& data)
{
    server.faults().answerWith(pattern, data);
}

QJsonObject jsonObject(const QByteArray& text)
{
    return Json::parse(text).object();
}

} // namespace jorvex
