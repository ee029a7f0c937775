#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "support/journey/Journey.h"

#include <QProcess>
#include <QStandardPaths>

namespace jorvex {
namespace {

/// Alice has a stored chat with Bob, whose message she has read, and her session outlasts the client.
class StoredInbox : public Journey {
protected:
    void signInWithAStoredChat()
    {
        bob.sendText(bob.chatWith("alice"), "stored here");
        signIn("alice");
        openChat("Bob");
        item("conversationPane > stored here");
        // What the conversation shows is stored a moment later.
        whileTimeFlies([] { return false; }, 100ms, 1s);
        stopClient();
    }

    /// The inbox bar says so while the socket is not connected.
    bool saysItIsNotConnected() const
    {
        return shows("Messages, Connecting...") || shows("Messages, offline");
    }

    Actor bob = server.as("bob");
};

/// The kernel drops every packet to the server's port, as a firewall that neither answers nor refuses would.
/// That needs a network of the test's own, which the build gives these tests (see CMakeLists.txt).
class SilentServer : public StoredInbox {
protected:
    void TearDown() override
    {
        StoredInbox::TearDown();
        if (dropping_)
            trafficControl({"qdisc", "del", "dev", "lo", "root"});
    }

    void dropEveryPacketToTheServer()
    {
        const auto port = QString::number(QUrl(server.origin()).port());
        // Packets to the port go to a class whose queue holds none.
        trafficControl({"qdisc", "add", "dev", "lo", "root", "handle", "1:", "htb", "default", "1"});
        dropping_ = true;
        for (const auto* id : {"1:1", "1:2"})
            trafficControl(
                {"class", "add", "dev", "lo", "parent", "1:", "classid", id, "htb", "rate", "10gbit"});
        trafficControl({"qdisc", "add", "dev", "lo", "parent", "1:2", "handle", "2:", "pfifo", "limit", "0"});
        trafficControl({"filter", "add", "dev", "lo", "parent", "1:", "protocol", "ip", "prio", "1", "u32",
                        "match", "ip", "dport", port, "0xffff", "flowid", "1:2"});
        // Requests to the server now stay under way until their time-outs: only the window's rest counts.
        restAlsoUntil([] { return true; });
    }

private:
    static void trafficControl(const QStringList& arguments)
    {
        const auto program = QStandardPaths::findExecutable("tc", {"/usr/sbin", "/sbin"});
        QProcess tc;
        tc.start(program, arguments);
        if (program.isEmpty() || !tc.waitForFinished() || tc.exitCode() != 0)
            throw std::runtime_error(
                "tc " + arguments.join(' ').toStdString() +
                " failed; run in a network namespace of its own: " + tc.readAllStandardError().toStdString());
    }

    bool dropping_ = false;
};

TEST_F(SilentServer, ASignedInStartShowsTheStoredInboxAndSaysThatItIsNotConnected)
{
    signInWithAStoredChat();
    dropEveryPacketToTheServer();
    server.clearLogs();

    startClient();
    item("inbox > Bob");
    EXPECT_EVENTUALLY(saysItIsNotConnected(), true);
    EXPECT_EQ(authServiceProvider().userId(), server.userId("alice"));
    openChat("Bob");
    item("conversationPane > stored here");
    item("composerInput");
    screenshots("silent-server");
    EXPECT_EQ(server.requestCount(), 0) << "no packet got through";
}

using SlowServer = StoredInbox;

TEST_F(SlowServer, TheStoredInboxShowsFirstAndTheLateAnswersApplyWhenTheyCome)
{
    signInWithAStoredChat();
    server.user("alice").nickname = "Alice Late";
    server.setSetting("system_name", "Late Chat");
    // Later than the start waits for anything, sooner than the client gives up on an answer.
    for (const auto* request : {"GET /user/me", "GET /app/settings"})
        server.faults().delay(request, 20s);

    startClient();
    ASSERT_TRUE(whileTimeFlies([&] { return shows("inbox > Bob"); }, 100ms, 10s));
    EXPECT_NE(authServiceProvider().user()->nickname, "Alice Late");

    EXPECT_TRUE(whileTimeFlies([&] { return authServiceProvider().user()->nickname == "Alice Late"; }));
    EXPECT_EQ(systemSettingsServiceProvider().getCachedSettings()->displayName(), "Late Chat");
    EXPECT_EQ(router().location(), "/home");
    item("inbox > Bob");
}

TEST_F(SlowServer, AnswersLaterThanTheClientWaitsLeaveTheStoredSessionOpen)
{
    signInWithAStoredChat();
    server.user("alice").nickname = "Alice Late";
    server.faults().delay("GET /user/me", 40s, devserver::Faults::always);

    startClient();
    ASSERT_TRUE(whileTimeFlies([&] { return shows("inbox > Bob"); }, 100ms, 10s));
    // The first try and the client's three retries each give up before their answer comes.
    EXPECT_TRUE(whileTimeFlies([&] { return server.requestCount("GET /user/me") == 4; }, 1s));
    EXPECT_FALSE(whileTimeFlies([&] { return router().location() != "/home"; }, 1s, 60s))
        << "the last try gave up, and the session went with it";
    EXPECT_EQ(server.requestCount("GET /user/me"), 4);
    EXPECT_EQ(authServiceProvider().userId(), server.userId("alice"));
    EXPECT_NE(authServiceProvider().user()->nickname, "Alice Late");
    EXPECT_EQ(router().location(), "/home");
    item("inbox > Bob");
}

} // namespace
} // namespace jorvex
