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

} // namespace
} // namespace jorvex
