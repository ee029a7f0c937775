#include "core/network/Connectivity.h"
#include "core/services/socket/WebSocketService.h"
#include "core/services/storage/Repositories.h"
#include "domain/chat/messages/timeline/Timelines.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

/// Alice writes to bob while her texts cannot get through.
class Unsent : public Journey {
protected:
    Unsent()
    {
        signIn("alice");
        openChat("Bob");
    }

    /// The row that shows alice's text.
    QString rowOf(const QString& text) const
    {
        for (const auto& row : timelinesProvider().of(chatId).rows()) {
            if (row.content == text)
                return "message-" + row.id;
        }
        return "no row shows " + text;
    }

    const Actor bob = server.as("bob");
    const QString chatId = bob.chatWith("alice");
};

TEST_F(Unsent, TheFailedMarkAndTheMenuSendATextAgain)
{
    bob.post("/user/blocked", {{"user_id", server.userId("alice")}});
    send("one");
    send("two");
    ASSERT_EVENTUALLY(findAll("status-failed").size(), 2);
    screenshots("unsent-failed");
    bob.remove("/user/blocked/" + server.userId("alice"));

    click(rowOf("one") + " > resendMark");
    item(rowOf("one") + " > status-sent");
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one"));

    rightClick(rowOf("two") + " > two");
    screenshots("unsent-menu");
    click("Resend");
    item(rowOf("two") + " > status-sent");
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one", "two"));
}

TEST_F(Unsent, TextsThatWereOnTheirWayWhenTheClientEndedArriveOnceAfterItStartsAgain)
{
    // The server takes the first and keeps its answer; the second waits behind it.
    server.faults().hold("POST /message/send");
    send("one");
    send("two");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    restartClient();
    openChat("Bob");

    // The queue starts a moment after start-up.
    ASSERT_TRUE(whileTimeFlies([&] { return shows(rowOf("two") + " > status-sent"); }));
    item(rowOf("one") + " > status-sent");
    EXPECT_LT(rectOf(rowOf("one")).top(), rectOf(rowOf("two")).top());
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one", "two"));
}

TEST_F(Unsent, ATextCutOffByARestartThatMeetsTwoPassingFailuresShowsFailedAndSendsAgain)
{
    // The send never gets an answer, and the client ends while it waits.
    server.faults().swallow("POST /message/send");
    send("one");
    ASSERT_EVENTUALLY(server.requestCount("POST /message/send"), 1);
    restartClient();
    const auto sent = server.requestCount("POST /message/send");
    // The server fails for a moment, and the connection comes back once the queue has tried.
    server.faults().failWith("POST /message/send", 502, 2);
    openChat("Bob");
    const auto retries = [] { return loggedLines().filter("[OfflineQueue] Retry").size(); };
    ASSERT_TRUE(whileTimeFlies([&] { return retries() == 1; }));
    server.cutSockets();

    ASSERT_TRUE(whileTimeFlies([&] { return retries() == 2 && shows(rowOf("one") + " > status-failed"); },
                               100ms, 60s))
        << "the text still shows on its way";
    EXPECT_EQ(server.requestCount("POST /message/send") - sent, 2);
    click(rowOf("one") + " > resendMark");
    ASSERT_TRUE(whileTimeFlies([&] { return shows(rowOf("one") + " > status-sent"); }));
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one"));
}

TEST_F(Unsent, ATextCutOffByARestartWhoseFirstTryFailsBeforeItsChatOpensShowsFailedAndSendsAgain)
{
    // The send never gets an answer, and the client ends while it waits.
    server.faults().swallow("POST /message/send");
    send("one");
    ASSERT_EVENTUALLY(server.requestCount("POST /message/send"), 1);
    // The connection stays away: once it came, the queue would rightly try the text again, and on a busy
    // machine it may come after the queue's first pass.
    server.faults().hold("GET /ws", devserver::Faults::always);
    restartClient();
    // The first pass of the queue meets a failing server, and ends with nothing due to try the text again,
    // all before the conversation is opened.
    server.faults().failWith("POST /message/send", 502);
    const auto retries = [] { return loggedLines().filter("[OfflineQueue] Retry").size(); };
    ASSERT_TRUE(whileTimeFlies([&] { return retries() == 1; }));
    ASSERT_TRUE(whileTimeFlies([start = Clock::now()] { return Clock::now() >= start.addSecs(5); }));
    const auto sent = server.requestCount("POST /message/send");

    openChat("Bob");
    ASSERT_TRUE(waitUntil([&] { return shows(rowOf("one")); }));
    item(rowOf("one"));
    ASSERT_TRUE(shows(rowOf("one") + " > status-failed")) << "the text still shows on its way";
    rightClick(rowOf("one") + " > one");
    click("Resend");
    item(rowOf("one") + " > status-sent");
    EXPECT_EQ(server.requestCount("POST /message/send") - sent, 1);
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one"));
}

TEST_F(Unsent, ATextWrittenOfflineWaitsBehindAnOlderOneStillOnItsWay)
{
    // The queue follows the network a moment after the start.
    ASSERT_TRUE(
        whileTimeFlies([] { return !loggedLines().filter("[OfflineQueue] Initial network").isEmpty(); }));
    // The first text never reaches the server, and its answer is lost with the network.
    server.faults().swallow("POST /message/send");
    send("one");
    ASSERT_EVENTUALLY(server.requestCount("POST /message/send"), 1);
    connectivityProvider().setOnline(false);
    server.goOffline();
    // The second is written while the first is still on its way, which then fails.
    send("two");
    ASSERT_TRUE(whileTimeFlies([&] { return shows(rowOf("one") + " > status-failed"); }));

    server.goOnline();
    connectivityProvider().setOnline(true);
    ASSERT_TRUE(whileTimeFlies([&] { return shows(rowOf("two") + " > status-sent"); }));
    item(rowOf("one") + " > status-sent");
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one", "two"));
    EXPECT_EQ(orderShown("messageList", {"one", "two"}), QStringList({"one", "two"}));
}

TEST_F(Unsent, ATextThatTheServerConfirmsWhileTheNextWaitsStaysAboveIt)
{
    // The server's clock is ahead of this computer's, as another machine's may be.
    devserver::setTimeSource([] { return Clock::now().addSecs(60); });
    // The server takes the first, but neither its answer nor its echo comes through.
    server.backend().withholdEvents("new_message");
    server.faults().hold("POST /message/send");
    send("one");
    send("two");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    restartClient();
    // Nor does the queue get them through.
    server.faults().failWith("POST /message/send", 502, devserver::Faults::always);

    // Catching up after a reconnect stores the first, while the second waits for its turn.
    ASSERT_TRUE(whileTimeFlies([] { return webSocketServiceProvider().isConnected(); }));
    server.cutSockets();
    const auto firstIsStored = [&] {
        const auto stored = await(messageRepositoryProvider().recent(chatId));
        return std::ranges::any_of(stored, [](const MessageModel& record) { return record.seq > 0; });
    };
    ASSERT_TRUE(whileTimeFlies(firstIsStored));
    openChat("Bob");
    // The text shows sent once the queue comes back to it and finds it stored, after the pause that followed
    // its failed try, which runs on the clock.
    ASSERT_TRUE(whileTimeFlies([&] { return shows(rowOf("one") + " > status-sent"); }));
    EXPECT_LT(rectOf(rowOf("one")).top(), rectOf(rowOf("two")).top());
}

} // namespace
} // namespace jorvex
