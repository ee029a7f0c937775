/*
 * Checks how the socket notices a dead connection and when it replaces it: by missed pongs, after
 * the app resumes, and on network changes. Each test starts connected on a stopped clock and moves
 * time in exact steps, so the intervals below are part of what is tested.
 */
#include "SocketTest.h"
#include "core/network/Connectivity.h"
#include "core/platform/AppLifecycle.h"

namespace jorvex {
namespace {

class SocketRecovering : public SocketTest {
protected:
    SocketRecovering() { connectAsAlice(); }

    void ignorePings()
    {
        server.routes().frame("ping", [](auto&...) { return std::nullopt; });
    }

    int pings()
    {
        // The status query goes out after any ping, so its answer proves that the server has
        // counted them all.
        exchangeFrames();
        return int(server.frames("ping").size());
    }

    void resume()
    {
        // Going through inactive makes resumed a change of state even when the app was resumed
        // already.
        appLifecycleProvider().setState(AppLifecycleState::inactive);
        appLifecycleProvider().setState(AppLifecycleState::resumed);
    }
};

TEST_F(SocketRecovering, APongMeasuresTheLatencyAndSetsTheServerClock)
{
    server.routes().frame("ping", [](auto&...) {
        Clock::advance(80ms);
        return QJsonObject{{"type", "pong"}, {"time", Clock::nowMs() + 5000}};
    });
    Clock::advance(25s);

    ASSERT_EVENTUALLY(socket.latencyMs(), 80);
    // The pong is stamped 5000 ms ahead at its arrival, 80 ms after the ping. Half the round trip
    // is added: 5000 + 80 / 2 = 5040.
    EXPECT_EQ(Clock::now().msecsTo(socket.serverTime().now()), 5040);
    Clock::advance(10s);
    EXPECT_EQ(linesWith("Pong timeout"), 0);
}

TEST_F(SocketRecovering, ThreeMissedPongsReplaceTheSocket)
{
    ignorePings();
    // Pings leave at 25, 50 and 75 s, and the third has until 85 s. The status answer fetched by
    // pings() at 84 s does not stand in for a pong.
    Clock::advance(84s);
    EXPECT_EQ(pings(), 3);
    EXPECT_EQ(socket.state(), connected);

    Clock::advance(1s);
    EXPECT_EVENTUALLY(reconnects, 1);
}

TEST_F(SocketRecovering, AHiddenWindowPingsMoreOftenAndExpectsNothing)
{
    ignorePings();
    appLifecycleProvider().setState(AppLifecycleState::hidden);
    Clock::advance(120s);

    // One ping every 15 s makes 8 in 120 s. The single handshake shows that none of the missing
    // pongs led to a reconnect.
    EXPECT_EQ(pings(), 8);
    EXPECT_EQ(handshakes(), 1);
}

TEST_F(SocketRecovering, AResumePingGetsASecondChanceWhileTheHostAnswers)
{
    ignorePings();
    resume();
    resume();
    EXPECT_EQ(pings(), 1);

    Clock::advance(8s);
    // The unanswered ping first leads to a plain request to the host; since that is answered, a
    // second ping follows before the socket is given up.
    ASSERT_EVENTUALLY(server.requestCount("GET /"), 1);
    ASSERT_EVENTUALLY(linesWith("API host answered"), 1);
    Clock::advance(2s);
    EXPECT_EQ(pings(), 2);
    Clock::advance(8s);
    EXPECT_EVENTUALLY(reconnects, 1);
}

TEST_F(SocketRecovering, AMissedResumePingReconnectsWhenTheHostIsGone)
{
    ignorePings();
    server.faults().dropAnswer("GET /", devserver::Faults::always);
    resume();
    Clock::advance(8s);

    EXPECT_EVENTUALLY(reconnects, 1);
}

TEST_F(SocketRecovering, ReconnectsAtOnceWhenTheNetworkReturnsButNotWithinTheCooldown)
{
    auto& network = connectivityProvider();
    network.setOnline(false);
    EXPECT_EQ(socket.state(), reconnecting);
    network.setOnline(true);
    ASSERT_EVENTUALLY(reconnects, 1);

    network.setOnline(false);
    network.setOnline(true);
    // One line is from the first connect and one from the reconnect above. The second return of
    // the network has to wait for the clock.
    EXPECT_EQ(linesWith("Connecting to"), 2);
    Clock::advance(2s);
    EXPECT_EVENTUALLY(reconnects, 2);
}

TEST_F(SocketRecovering, AChangeOfNetworkOnlyChecksAHealthySocketAndHurriesALostOne)
{
    connectivityProvider().setOnline(true);
    Clock::advance(400ms);
    ASSERT_EVENTUALLY(server.frames("ping"), SizeIs(1));
    EXPECT_EQ(handshakes(), 1);

    server.cutSockets();
    ASSERT_EVENTUALLY(socket.state(), reconnecting);
    connectivityProvider().setOnline(true);
    // Well short of the 2 s that other tests allow for a reconnect after a cut.
    Clock::advance(600ms);
    EXPECT_EVENTUALLY(reconnects, 1);
}

} // namespace
} // namespace jorvex
