/*
 * Checks a queue that stores outgoing messages, sends them one at a time once the network is up,
 * and tries failed ones again. The fixture plays the sender: its handler records the message and
 * waits on a Completer, and the test decides the result with answer(). After a retry result the
 * queue waits on the frozen clock until pause() moves it on. Calling start() again imitates an app
 * restart: the container is rebuilt and the queue reloads what was stored, while the fixture's
 * records keep growing. The order of the tried ids is the main evidence.
 */
#include "core/services/outbox/OfflineMessageQueue.h"
#include "core/network/Connectivity.h"
#include "core/utils/Directories.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using enum OfflineMessageSendResult;

OfflineMessage text(const QString& id, const QString& chatId = "chat")
{
    // The content follows from the id, so two calls with the same id and chat give equal messages
    // to compare.
    return {.id = id, .chatId = chatId, .content = "text " + id};
}

class OfflineQueue : public ContainerTest {
protected:
    OfflineQueue()
    {
        // The clock is stopped before the queue starts, so its waits end when a test advances the
        // time and not by themselves.
        Clock::freeze();
        start("alice");
    }

    static OfflineMessageQueue& queue() { return offlineMessageQueueProvider(); }

    /// Starts offline, with a sender that answers when the test says so.
    void start(const QString& account)
    {
        // The order matters: account and offline state are in place before the queue is
        // initialised, and the handlers before a test goes online.
        restartContainer();
        await(appContainer().setAccount(account));
        connectivityProvider().setOnline(false);
        queue().initialize();
        queue().setHandlers(
            [this](const OfflineMessage& message) {
                tried.append(message);
                // Each send gets a fresh Completer, so answer() concerns the latest send.
                return (pending = {}).task();
            },
            [this](const OfflineMessage& message) {
                failed.append(message.id);
                return readyTask();
            });
        QObject::connect(&queue(), &OfflineMessageQueue::messageStalled,
                         [this](const OfflineMessage& message) { stalled.append(message.id); });
    }

    static void goOnline() { connectivityProvider().setOnline(true); }

    void answer(OfflineMessageSendResult result)
    {
        pending.complete({result});
        // Lets the queue act on the result, which may already start the next send and replace
        // pending.
        settle();
    }

    static void pause()
    {
        // Two seconds cover the queue's wait after a retry.
        Clock::advance(2s);
        settle();
    }

    QString triedIds() const
    {
        // One-letter ids join into a readable trace: "aba" means a, then b, then a again.
        QString ids;
        for (const auto& message : tried)
            ids += message.id;
        return ids;
    }

    // Copies made at each send, with the retryCount of that moment. start() does not clear them.
    QList<OfflineMessage> tried;
    QStringList failed;
    QStringList stalled;
    Completer<OfflineSendOutcome> pending;
};

TEST_F(OfflineQueue, MessagesSurviveARestartWholeAndLeaveOneByOneInOrder)
{
    auto reply = text("b");
    reply.replyTo = {"quoted", "Bob", "earlier"};
    reply.mentions = {"bob"};
    reply.burnAfterRead = true;
    // The second a is accepted with true but not queued twice, as the sends below show.
    for (const auto& message : {text("a"), reply, text("a")})
        EXPECT_TRUE(queue().enqueue(message));

    start("alice");
    goOnline();
    EXPECT_EQ(triedIds(), "a");
    answer(success);
    answer(permanentFailure);
    // Comparing whole messages shows that quote, mentions and the burn flag came back from
    // storage.
    EXPECT_EQ(tried, (QList{text("a"), reply}));
    EXPECT_THAT(failed, ElementsAre("b"));

    start("alice");
    // Success and permanent failure must both remove the message from storage, or this second
    // restart would bring it back.
    EXPECT_FALSE(queue().contains("a") || queue().contains("b"));
}

TEST_F(OfflineQueue, AMessageIsTriedThreeTimesInAllAndOncePerPass)
{
    queue().enqueue(text("a"));
    goOnline();
    // Queued while the pass runs, b joins it: nothing else would send it.
    queue().enqueue(text("b", "other"));
    answer(retry);
    EXPECT_EQ(triedIds(), "a") << "the next message waits for the pause";
    pause();
    EXPECT_EQ(triedIds(), "ab");

    // b was with the sender and unanswered at this restart, so it is still stored and goes out
    // again. The first failed try of a is remembered too.
    start("alice");
    goOnline();
    answer(retry);
    EXPECT_EQ(triedIds(), "aba") << "the next message waits for the pause";
    // Asked for during a pass, the flush does not interrupt it: b is finished first, then the new
    // pass reaches a for its third try.
    queue().flush();
    pause();
    answer(success);
    EXPECT_EQ(triedIds(), "ababa") << "a flush begins a pass of its own, which tries a again";
    EXPECT_THAT(failed, IsEmpty());

    // A sender that throws does not break the queue. This was the third try, so a is reported and
    // removed.
    pending.fail(std::make_exception_ptr(std::runtime_error("broken")));
    settle();
    EXPECT_THAT(failed, ElementsAre("a"));
    EXPECT_FALSE(queue().contains("a"));
}

TEST_F(OfflineQueue, AConversationsMessagesLeaveInTheOrderWrittenAndThoseLeftShowFailed)
{
    queue().enqueue(text("a"));
    queue().enqueue(text("b"));
    queue().enqueue(text("c", "other"));
    goOnline();
    // c belongs to another conversation, so the failure of a does not hold it up. Once both have
    // been tried, the pass ends.
    answer(retry);
    pause();
    answer(retry);
    pause();
    EXPECT_EQ(triedIds(), "ac") << "b waits behind a";
    EXPECT_THAT(stalled, ElementsAre("a", "b", "c")) << "nothing else will try them";
    EXPECT_TRUE(queue().isStalled("a") && queue().isStalled("b"));

    // Each text written while a does not go tries it again first, without using up one of its tries.
    for (const auto* id : {"d", "e", "f"}) {
        // The new text starts a walk that sends a and then c, so each round adds "ac", and three
        // rounds turn "ac" into "acacacac".
        queue().enqueue(text(id));
        EXPECT_FALSE(queue().isStalled("a")) << "tried again";
        answer(retry);
        pause();
        answer(retry);
        pause();
    }
    EXPECT_EQ(triedIds(), "acacacac");
    EXPECT_THAT(failed, IsEmpty());
    // The first two sends carried 0. The later ones stay at 1, so repeats on behalf of new texts
    // do not add up to the limit of three.
    EXPECT_THAT(tried.mid(2), Each(Field(&OfflineMessage::retryCount, 1)));

    // One written while a is being sent is owed a walk of its own.
    queue().enqueue(text("g"));
    // g has just started a walk and a is in flight, so h asks for another: after c succeeds, a is
    // tried once more without a further call.
    queue().enqueue(text("h"));
    answer(retry);
    pause();
    answer(success);
    EXPECT_EQ(triedIds(), "acacacacaca");
    // Seven are left: a, b, d, e, f, g and h.
    for (int sent = 0; sent < 7; ++sent)
        answer(success);
    EXPECT_EQ(triedIds(), "acacacacacabdefgh");
    EXPECT_THAT(failed, IsEmpty());
    EXPECT_FALSE(queue().holdsChat("chat"));
}

TEST_F(OfflineQueue, APassSkipsWhatWasWithdrawnAndStopsWithTheNetwork)
{
    for (const auto* id : {"a", "b", "c", "d"})
        queue().enqueue(text(id));
    goOnline();
    // b is withdrawn while a is being sent, so the running pass must not work from a list fixed at
    // its start.
    queue().dequeue("b");
    answer(success);
    connectivityProvider().setOnline(false);
    // c was already out when the network went, so its success still counts and it is not sent
    // again, but d is not started.
    answer(success);
    EXPECT_EQ(triedIds(), "ac");
    goOnline();
    EXPECT_EQ(triedIds(), "acd");
    // d only waits for the network, and the reconnect sends it, so it is not marked as stalled.
    EXPECT_THAT(stalled, IsEmpty());
}

TEST_F(OfflineQueue, RestsWithoutASessionAndKeepsItsMessagesForTheirOwner)
{
    queue().enqueue(text("a"));
    queue().enqueue(text("b"));
    goOnline();
    // Postponed ends the pass without trying b and costs no try, as the retryCount of 0 at the end
    // shows.
    answer(postponed);
    queue().flush();
    // With the account gone, the late permanent failure must neither report a nor remove it: the
    // message is still there when alice returns.
    await(appContainer().setAccount({}));
    answer(permanentFailure);
    await(queue().flush());
    EXPECT_EQ(triedIds(), "aa");
    EXPECT_THAT(failed, IsEmpty());

    start("alice");
    goOnline();
    EXPECT_EQ(triedIds(), "aaa");
    EXPECT_EQ(tried.last().retryCount, 0);
}

TEST_F(OfflineQueue, NothingIsSentForAnotherAccount)
{
    queue().enqueue(text("a"));
    queue().enqueue(text("b"));
    goOnline();
    // The result for a arrives after the account has changed, so b must not follow it out under
    // bob.
    await(appContainer().setAccount("bob"));
    answer(retry);
    connectivityProvider().setOnline(false);
    queue().enqueue(text("c"));

    start("carol");
    goOnline();
    EXPECT_EQ(triedIds(), "a");
    // Asks for a stored list that exists and is empty, not for a missing one.
    EXPECT_THAT(preferencesProvider().strings("offline_message_queue"), Optional(IsEmpty()));
}

TEST_F(OfflineQueue, ABadStoredItemCostsOnlyItself)
{
    queue().enqueue(text("x"));
    const auto item = [](const QString& id, const QString& rest) {
        return R"({"chatId":"c","createdAt":"2024-05-01T10:00:00.123456","id":")" + id + "\"," + rest + '}';
    };
    // Replaces the stored list directly. Of its seven entries only a and e are usable: the unknown
    // type 7 is read as text, and the fractional 2.9 as video. The others are no objects, hold
    // nothing but ids, or carry a type as text or a fractional width.
    preferencesProvider().setStrings("offline_message_queue",
                                     {item("a", R"("type":7)"), "[]", "nonsense",
                                      R"({"id":"b","chatId":"c"})", item("c", R"("type":"1")"),
                                      item("d", R"("width":1.5)"), item("e", R"("type":2.9)")});
    start("alice");
    goOnline();
    // e shares the conversation of a and goes out after its success.
    answer(success);
    ASSERT_EQ(triedIds(), "ae");
    EXPECT_EQ(tried[0].type, OfflineMessageType::text);
    EXPECT_EQ(tried[1].type, OfflineMessageType::video);
}

TEST_F(OfflineQueue, AMessageThatCannotBeSavedIsReportedAndStillSent)
{
    // A directory in the place of the preferences file makes saving fail. enqueue reports that
    // with false but still holds the message in memory.
    const auto file = appSupportDirectory() + "/preferences.ini";
    QFile::remove(file);
    ensureDirectory(file);
    EXPECT_FALSE(queue().enqueue(text("a")));
    goOnline();
    EXPECT_EQ(triedIds(), "a");
}

} // namespace
} // namespace jorvex
