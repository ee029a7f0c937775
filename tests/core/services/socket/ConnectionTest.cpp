#include "SocketTest.h"
#include "core/network/ApiClient.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/SocketLink.h"

namespace jorvex {
namespace {

using SocketConnecting = SocketTest;

TEST_F(SocketConnecting, FollowsTheSessionThroughARefreshToSignOut)
{
    signIn("alice");
    EXPECT_EQ(reconnects, 0);

    server.expireTokens();
    await(authServiceProvider().getCurrentUser());
    EXPECT_EVENTUALLY(reconnects, 1);
    EXPECT_EQ(handshakes(), 2);
    EXPECT_EQ(server.requests("GET /ws").last().query("token"), apiClientProvider().token());
    EXPECT_EQ(linesWith(apiClientProvider().token()), 0);

    await(authServiceProvider().logout());
    EXPECT_EQ(socket.state(), disconnected);
    EXPECT_EVENTUALLY(server.socketCount("alice"), 0);
    Clock::advance(10min);
    EXPECT_EQ(socket.state(), disconnected);
}

TEST_F(SocketConnecting, AnIdleSocketRenewsARefusedTokenAndEndsARevokedSession)
{
    signIn("alice");
    server.expireTokens();
    server.cutSockets();
    ASSERT_EVENTUALLY(socket.state(), reconnecting);
    Clock::advance(2s);
    EXPECT_EVENTUALLY(reconnects, 1);
    EXPECT_EQ(server.requestCount("/auth/refresh"), 1);

    server.revokeSessions("alice");
    server.cutSockets();
    ASSERT_EVENTUALLY(socket.state(), reconnecting);
    Clock::advance(2s);
    EXPECT_EVENTUALLY(authServiceProvider().status(), AuthStatus::unauthenticated);
    EXPECT_EQ(socket.state(), disconnected);
}

TEST_F(SocketConnecting, ASocketThatTheServerKeepsRefusingRenewsItsTokenOnce)
{
    signIn("alice");
    server.faults().failWith("GET /ws", 401, devserver::Faults::always);
    server.cutSockets();
    ASSERT_EVENTUALLY(socket.state(), reconnecting);
    Clock::advance(2s);

    // The renewed token is refused as well, and the socket goes back to its back-off.
    EXPECT_EVENTUALLY(linesWith("status code: 401"), 2);
    EXPECT_EQ(linesWith("Starting token refresh"), 1);
    EXPECT_EQ(authServiceProvider().status(), AuthStatus::authenticated);
}

TEST_F(SocketConnecting, TheAddressCarriesTheTokenFormEncoded)
{
    qputenv("JORVEX_API_ORIGIN", "https://host.example:8443");
    EXPECT_EQ(socketAddress("a b+c&d=#").toEncoded(),
              "wss://host.example:8443/api/v1/ws?device_type=windows&token=a+b%2Bc%26d%3D%23");
}

TEST_F(SocketConnecting, BacksOffThenMonitorsAndStartsAfresh)
{
    const QRegularExpression announcement(R"(Reconnecting in (\d+)s)");
    server.goOffline();
    socket.followSession(token);
    EXPECT_EQ(socket.state(), connecting);

    for (int attempt = 1; attempt <= 30; ++attempt) {
        ASSERT_EVENTUALLY(linesWith("Reconnecting in"), attempt);
        const int wait = announcement.match(loggedLines().filter(announcement).last()).captured(1).toInt();
        const int base = attempt <= 6 ? 1 << (attempt - 1) : 60;
        EXPECT_THAT(wait, AllOf(Ge(base), Le(base + (attempt <= 2 ? 1 : 4))));
        Clock::advance(wait * 1s - 1ms);
        EXPECT_EQ(linesWith("Connecting to"), attempt);
        Clock::advance(1ms);
    }
    ASSERT_EVENTUALLY(socket.state(), disconnected);

    Clock::advance(44s);
    EXPECT_EQ(socket.state(), disconnected);
    Clock::advance(1s);
    ASSERT_EVENTUALLY(linesWith("(attempt 1,"), 2);

    server.goOnline();
    Clock::advance(2s);
    awaitConnection();
    EXPECT_EQ(reconnects, 1);
}

TEST_F(SocketConnecting, AHandshakeThatHangsOrIsRefusedIsTriedAgain)
{
    server.faults().hold("GET /ws");
    server.faults().failWith("GET /ws", 502);
    socket.followSession(token);
    ASSERT_EVENTUALLY(handshakes(), 1);
    Clock::advance(8999ms);
    EXPECT_EQ(socket.state(), connecting);
    Clock::advance(1ms);
    EXPECT_EQ(socket.state(), reconnecting);

    Clock::advance(2s);
    ASSERT_EVENTUALLY(linesWith("(attempt 2,"), 1);
    Clock::advance(3s);
    awaitConnection();
}

TEST_F(SocketConnecting, AnUntrustedServerNeverSeesTheToken)
{
    const TestServer stranger;
    qputenv("JORVEX_CA_FILE", stranger.certificateFile().toLocal8Bit());
    socket.followSession(token);

    EXPECT_EVENTUALLY(socket.state(), reconnecting);
    EXPECT_EQ(handshakes(), 0);
}

TEST_F(SocketConnecting, ASupersededSocketIsSilent)
{
    connectAsAlice();
    int heard = 0;
    socket.registerHandler("news", &context, [&](const Json&) {
        ++heard;
        socket.followSession(server.issueToken("bob"));
    });
    server.push("alice", "news");
    server.push("alice", "news");

    ASSERT_EVENTUALLY(reconnects, 1);
    EXPECT_EVENTUALLY(server.socketCount("alice"), 0);
    exchangeFrames();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(handshakes(), 2);
}

TEST_F(SocketConnecting, ASocketThatARefreshOpenedClosesWhenTheSessionFails)
{
    socket.applyRefreshedHttpToken(token);
    awaitConnection();
    socket.followSession({});
    EXPECT_EVENTUALLY(server.socketCount("alice"), 0);
}

TEST_F(SocketConnecting, EnsureConnectedUsesTheStoredTokenExceptAfterSignOut)
{
    EXPECT_FALSE(await(socket.ensureConnected()));

    socket.setStoredTokenReader([&] { return ' ' + token; });
    const auto first = socket.ensureConnected();
    const auto second = socket.ensureConnected();
    awaitConnection();
    Clock::advance(50ms);
    EXPECT_TRUE(await(first) && await(second));
    EXPECT_EQ(handshakes(), 1);

    socket.followSession({});
    EXPECT_FALSE(await(socket.ensureConnected()));
}

TEST_F(SocketConnecting, EnsureConnectedSkipsTheBackOffAndGivesUpAfterEightSeconds)
{
    connectAsAlice();
    server.faults().hold("GET /ws", devserver::Faults::always);
    server.cutSockets();
    ASSERT_EVENTUALLY(socket.state(), reconnecting);

    const auto ready = socket.ensureConnected();
    EXPECT_EVENTUALLY(handshakes(), 2);
    Clock::advance(7999ms);
    settle();
    EXPECT_FALSE(ready.isDone());
    Clock::advance(1ms);
    EXPECT_FALSE(await(ready));
}

} // namespace
} // namespace jorvex
