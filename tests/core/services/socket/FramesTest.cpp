/*
 * Checks which incoming frames reach the handlers and the message stream, how outgoing frames are
 * numbered and queued while there is no connection, and how a pong sets the server clock. The
 * socket tests run against the test server on a stopped clock, so a timed reconnect waits until
 * the test advances time. Where frames are counted after a connect, exchangeFrames() serves as the
 * barrier that proves earlier ones have arrived. EventHandlers and ServerTime are tested on their
 * own, without a connection.
 */
#include "SocketTest.h"

namespace jorvex {
namespace {

using SocketFrames = SocketTest;

TEST_F(SocketFrames, MalformedFramesAndFailingHandlersDoNotStopTheRest)
{
    QStringList heard, streamed;
    // Throws on the good frame, whose text is no integer; the handler registered after it must
    // still hear that frame.
    socket.registerHandler("news", &context, [](const Json& frame) { frame["text"].integer(); });
    socket.registerHandler("news", &context, [&](const Json& frame) { heard << frame["text"].string(); });
    QObject::connect(&socket, &WebSocketService::messageReceived, &context,
                     [&](const WSMessage& message) { streamed << message.type; });
    connectAsAlice();

    // Four of these count as parse errors: the cut-off text, the array, the numeric type and the
    // seq given as a string. "{}" parses with an empty type, so it is streamed but reaches no
    // "news" handler.
    for (const auto* text : {"{", "[]", R"({"type":5})", R"({"type":"news","seq":"1","text":"bad"})", "{}",
                             R"({"type":"news","seq":1,"text":"good"})"})
        server.backend().sockets().send(text, [](auto&) { return true; });

    EXPECT_EVENTUALLY(heard, ElementsAre("good"));
    EXPECT_THAT(streamed, ElementsAre("", "news"));
    EXPECT_EQ(linesWith("[WS] Parse error: "), 4);
    EXPECT_EQ(linesWith("[WS] Handler error for news: "), 1);
}

TEST(EventHandlers, ChangesDuringDispatchCountFromTheNextEventButADeadContextAtOnce)
{
    EventHandlers handlers;
    QObject context;
    auto shortLived = std::make_unique<QObject>();
    QString calls;
    const auto note = [&](char name) { return [&calls, name](const Json&) { calls += name; }; };

    EXPECT_EQ(handlers.add("new_chat", &context,
                           [&](const Json&) {
                               handlers.remove("new_chat_1");
                               // This is the 'r' handler added below. It still runs in the current
                               // dispatch, because a removal counts from the next one, as does the
                               // 'n' handler added here.
                               handlers.remove("new_chat_3");
                               handlers.add("new_chat", &context, note('n'));
                               shortLived.reset();
                           }),
              "new_chat_1");
    // The number in an id runs on across event names, so the next "new_chat" handler gets 3.
    EXPECT_EQ(handlers.add("other", &context, note('o')), "other_2");
    handlers.add("new_chat", &context, note('r'));
    handlers.add("new_chat", shortLived.get(), note('d'));

    handlers.dispatch("new_chat", {});
    EXPECT_EQ(calls, "r");
    handlers.remove("new_chat_3");
    handlers.dispatch("new_chat", {});
    EXPECT_EQ(calls, "rn");
}

TEST_F(SocketFrames, QueuedFramesLeaveInOrderBeforeTheSubscriptionsAreRenewed)
{
    connectAsAlice();
    socket.subscribeChats({"a"});
    exchangeFrames();
    server.cutSockets();
    ASSERT_EVENTUALLY(socket.state(), reconnecting);
    server.clearLogs();

    socket.sendTyping("a", true);
    // Frames that are refused still use up a number: 1 and 2 went to the subscription and the
    // status query, 3 to typing, 4 and 5 to these two, which leaves 6 for the next subscription.
    EXPECT_FALSE(socket.send({"ping"}));
    EXPECT_FALSE(socket.send({"unqueued"}, false));
    socket.subscribeChats({"b"});
    Clock::advance(2s);

    ASSERT_EVENTUALLY(server.frames(), SizeIs(3));
    const auto frames = server.writtenFrames();
    EXPECT_EQ(frames[0], R"({"type":"typing","seq":3,"data":{"chat_id":"a","action":"start"}})");
    EXPECT_EQ(frames[1], R"({"type":"subscribe","seq":6,"data":{"chat_ids":["b"]}})");
    EXPECT_THAT(writtenKeys(frames[2]), ElementsAre("type", "seq", "data", "data/chat_ids"));
    EXPECT_THAT(Json(server.frames()[2])["data"]["chat_ids"].strings(), UnorderedElementsAre("a", "b"));
}

TEST_F(SocketFrames, AFullQueueDropsTheNewestFrame)
{
    for (int count = 0; count < 501; ++count)
        socket.send({"note"});
    connectAsAlice();
    exchangeFrames();

    ASSERT_THAT(server.frames("note"), SizeIs(500));
    // Numbers start at 1, so a last seq of 500 shows that frame 501 was dropped and not the oldest
    // one.
    EXPECT_EQ(server.frames("note").last()["seq"].toInt(), 500);
}

TEST_F(SocketFrames, NothingOfOneAccountGoesOutAsTheNext)
{
    socket.followSession(token);
    // Still waiting to be sent when the session ends, so it must vanish with the session.
    socket.subscribeChats({"alice's chat"});
    socket.followSession({});
    EXPECT_EQ(socket.state(), disconnected);

    socket.followSession(server.issueToken("bob"));
    awaitConnection();
    exchangeFrames();

    EXPECT_THAT(server.frames("subscribe"), IsEmpty());
    EXPECT_EVENTUALLY(server.socketCount("alice"), 0);
    EXPECT_EQ(reconnects, 0);
}

TEST(ServerTime, TakesOnlyATimelyPlausibleAnswerToTheLastPing)
{
    const auto sent = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    const QJsonValue ahead = sent.toMSecsSinceEpoch() + 2500;
    // The offset is the server time minus the midpoint of the round trip: 2500 - 200 / 2 = 2400,
    // and 2500 - 4000 / 2 = 500.
    const struct {
        qint64 seq;
        QJsonValue time;
        int roundTrip;
        std::optional<int> offset;
        bool usesThePingUp;
    } cases[] = {
        {7, ahead, 200, 2400, true},
        {7, ahead, 4000, 500, true},
        {7, ahead, 4001, std::nullopt, true},
        {7, ahead, -1, std::nullopt, true},
        {8, ahead, 200, std::nullopt, false},
        {7, "1700000002500", 200, std::nullopt, false},
        {7, 1'700'000'002, 200, std::nullopt, false},
    };
    for (const auto& [seq, time, roundTrip, offset, usesThePingUp] : cases) {
        ServerTime clock;
        const auto arrival = sent.addMSecs(roundTrip);
        clock.ping(7, sent);
        clock.pong(seq, time, arrival);
        EXPECT_EQ(sent.msecsTo(clock.corrected(sent)), offset.value_or(0));
        EXPECT_EQ(clock.fresh(arrival.addMSecs(9999)), offset.has_value());
        EXPECT_FALSE(clock.fresh(arrival.addSecs(10)) || clock.fresh(arrival.addMSecs(-1)));

        // A second answer without delay would give exactly 2500, so any other offset shows that
        // the first answer had closed the ping, even where it was refused as late.
        clock.pong(7, ahead, sent);
        EXPECT_EQ(sent.msecsTo(clock.corrected(sent)) != 2500, usesThePingUp);
    }
}

} // namespace
} // namespace jorvex
