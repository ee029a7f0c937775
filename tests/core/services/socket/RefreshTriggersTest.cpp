/*
 * Checks when a holder of data loads again because the socket connected. RefreshTriggers follows
 * the socket together with the holder's start load, and a counter stands in for the loading.
 */
#include "SocketTest.h"

#include "core/services/socket/RefreshTriggers.h"

namespace jorvex {
namespace {

using RefreshOnConnect = SocketTest;

TEST_F(RefreshOnConnect, TheFirstConnectJoinsTheStartLoadAndAReconnectAsksAgain)
{
    // The first connect adds no load while the start load is pending or was answered less than 300
    // ms ago; 299 and 300 ms are the two sides of that limit.
    const struct {
        const char* start;
        std::optional<Duration> answeredBefore;
        int loadsOnConnect;
    } cases[] = {
        {"under way", std::nullopt, 0},
        {"just answered", 299ms, 0},
        {"answered a while ago", 300ms, 1},
    };
    for (const auto& [start, answeredBefore, loadsOnConnect] : cases) {
        int loads = 0;
        RefreshTriggers triggers([&] { ++loads; });
        const Completer<> startLoad;
        triggers.follow(socket, appLifecycleProvider(), {}, startLoad.task());
        if (answeredBefore) {
            startLoad.complete();
            Clock::advance(*answeredBefore);
        }
        connectAsAlice();
        EXPECT_EQ(loads, loadsOnConnect) << start;

        // Events may have gone by while the socket was away.
        server.cutSockets();
        ASSERT_EVENTUALLY(socket.state(), reconnecting);
        Clock::advance(2s);
        awaitConnection();
        EXPECT_EQ(loads, loadsOnConnect + 1) << start;
        // Ends the session so that the connect in the next case is a first connect again and not a
        // reconnect.
        socket.followSession({});
    }
}

TEST_F(RefreshOnConnect, AHolderThatStartsOnAnOpenSocketLoadsOnItsNextConnect)
{
    connectAsAlice();
    int loads = 0;
    RefreshTriggers triggers([&] { ++loads; });
    const Completer<> startLoad;
    // The start load is never completed here. It covers only a first connect, and this socket has
    // had its own already, so the next connect must load.
    triggers.follow(socket, appLifecycleProvider(), {}, startLoad.task());
    server.cutSockets();
    ASSERT_EVENTUALLY(socket.state(), reconnecting);
    Clock::advance(2s);
    awaitConnection();
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace jorvex
