/*
 * Checks how the chat list combines stored rows, answers from the server and live events. Several
 * tests follow one pattern: hold an answer the server has already made, change something
 * meanwhile, then release the answer and see that its outdated content does not win. Others append
 * to the server's chat directly, without receiveEvents(), so that a refresh has to bring the
 * message.
 */
#include "ChatListFixture.h"

#include "domain/chat/list/ChatEntries.h"

#include <QSignalSpy>

namespace jorvex {
namespace {

TEST_F(ChatListTest, LoadsSubscribesAndIgnoresALoadRightAfterAnother)
{
    EXPECT_THAT(names(), ElementsAre("Hike", "Bob"));
    EXPECT_EQ(row(withBob).lastMessage, "hello");
    EXPECT_EVENTUALLY(server.frames("subscribe"), Not(IsEmpty()));

    // From here the log holds only the loads below. The two unforced calls share one request, and
    // passing true gets past that limit and makes the second. Both answers repeat the rows already
    // shown, so no change is signalled.
    server.clearLogs();
    const QSignalSpy changes(&chats(), &ChatListNotifier::chatsChanged);
    await(chats().loader().loadFromServer());
    await(chats().loader().silentRefresh());
    EXPECT_EQ(server.requestCount("/chat/list"), 1);
    await(chats().loader().loadFromServer(true));
    EXPECT_EQ(server.requestCount("/chat/list"), 2);
    EXPECT_EQ(changes.size(), 0);
}

TEST_F(ChatListTest, ShowsTheStoredRowsBeforeTheServerAnswersAndKeepsThemWhenItFails)
{
    bobSays(withBob, "stored");
    // Empties the rows in memory but not the store. With the server refusing the request, the rows
    // seen after initialize() can only be the stored ones.
    chats().loader().reset();
    ASSERT_THAT(names(), IsEmpty());
    refuse("/chat/list", 400, "未知的拒绝");
    await(chats().initialize());
    EXPECT_THAT(names(), ElementsAre("Bob", "Hike"));
    EXPECT_EQ(row(withBob).lastMessage, "stored");
    EXPECT_EQ(chats().state(), (ChatListState{.error = "Failed to load chats", .isInitialized = true}));

    await(chats().loader().loadFromServer(true));
    // The load before this one succeeded and cleared the error. A silent refresh that is refused
    // must not set it again, unlike the refusal during initialize().
    refuse("/chat/list", 400);
    await(chats().loader().silentRefresh(true));
    EXPECT_EQ(chats().state(), ChatListState{.isInitialized = true});
}

TEST_F(ChatListTest, APinAndAMessageDeliveredTwiceSurviveADelayedAnswer)
{
    const auto refresh = heldRefresh();
    await(chats().actions().togglePin(withBob));
    // bobSays() already delivers the message once, and this delivers the same one again. The count
    // is therefore 2, "hello" and "news", and there is one tone and one banner.
    deliver("new_message", {{"message", bobSays(withBob, "news")}});
    finish(refresh);

    EXPECT_THAT(row(withBob), AllOf(Field(&ChatItem::isPinned, true), Field(&ChatItem::lastMessage, "news"),
                                    Field(&ChatItem::unreadCount, 2)));
    EXPECT_EQ(tones, 1);
    EXPECT_THAT(banners, ElementsAre("Bob | news"));
    EXPECT_THAT(await(chatRepositoryProvider().recent()).first(),
                AllOf(Field(&ChatModel::isPinned, true), Field(&ChatModel::unreadCount, 2)));
}

TEST_F(ChatListTest, ADelayedAnswerUndoesNeitherADeletionNorACreation)
{
    // The held answer still lists the chat with Bob and does not know the group "New". Taking it
    // over as it stands would bring back the one and drop the other, in the list and in the store.
    const auto refresh = heldRefresh();
    await(chats().actions().deleteChat(withBob));
    await(chats().joining().createGroup({}, false, {bob.id()}, "New"));
    finish(refresh);
    EXPECT_THAT(names(), ElementsAre("New", "Hike"));
    EXPECT_THAT(await(chatRepositoryProvider().recent()), SizeIs(2));
}

TEST_F(ChatListTest, ADelayedAnswerDoesNotUndoTheClearingOfAStoredRow)
{
    chats().loader().reset();
    const auto load = heldRefresh();
    // The answer is still held, so "hello" comes from the store. The clearing must therefore also
    // win over an answer for a row that no load has confirmed yet.
    ASSERT_EQ(row(withBob).lastMessage, "hello");
    accepted(bob.post("/chat/" + withBob + "/clear-both"));
    receiveEvents();
    finish(load);
    EXPECT_EQ(row(withBob).lastMessage, "");
    EXPECT_EQ(row(withBob).unreadCount, 0);
}

TEST_F(ChatListTest, AnOlderAnswerNeverReplacesANewerOne)
{
    // This answer was made while the group was still called "Hike". The refresh below starts later
    // but finishes first, so order of arrival alone would restore the old name.
    const auto older = heldRefresh();
    server.chat(hike).name = "Climb";
    await(chats().loader().silentRefresh(true));
    finish(older);
    EXPECT_EQ(row(hike).name, "Climb");
}

TEST_F(ChatListTest, ALoadThatSucceedsClearsTheErrorOfOneThatOverlappedIt)
{
    server.faults().hold("/chat/list");
    const auto slow = chats().loader().loadFromServer();
    awaitHeld();
    // The slow load already has its answer, so the refusal hits the forced load. That one sets the
    // error, and the slow one then succeeds after it.
    refuse("/chat/list", 400);
    await(chats().loader().loadFromServer(true));
    finish(slow);
    EXPECT_EQ(chats().state().error, "");
}

TEST_F(ChatListTest, NothingCrossesToTheNextAccount)
{
    // Alice's answer is released only after Carol has signed in. Carol's own load is refused at
    // first, so a row in the list at that point could only be Alice's.
    heldRefresh();
    signIn("carol");
    server.faults().release();
    refuse("/chat/list", 400);
    await(chats().initialize());
    EXPECT_THAT(names(), IsEmpty());
    await(chats().loader().loadFromServer(true));
    EXPECT_THAT(names(), ElementsAre("Hike"));
}

TEST_F(ChatListTest, AReconnectRefreshesAndThenAsksForTheCatchUp)
{
    const QSignalSpy catchUps(&chats(), &ChatListNotifier::catchUpWanted);
    server.chat(withBob).append({.senderId = bob.id(), .content = {{"text", "missed"}}});
    reconnect();
    ASSERT_EVENTUALLY(catchUps.size(), 1);
    // The chat with Bob comes first because of the missed message. Before the refresh "Hike" led,
    // so this order also shows that the list was refreshed before the signal was sent.
    EXPECT_THAT(catchUps.first().first().toStringList(), ElementsAre(withBob, hike));
    EXPECT_EQ(row(withBob).lastMessage, "missed");
}

TEST_F(ChatListTest, ARefreshPutsNoCountOnTheChatThatIsBeingRead)
{
    server.chat(withBob).append({.senderId = bob.id(), .content = {{"text", "on screen"}}});
    // The open chat still takes the new text from the answer, but its count stays 0.
    chats().alerts().setActiveChatId(withBob);
    await(chats().loader().silentRefresh(true));
    EXPECT_EQ(row(withBob).lastMessage, "on screen");
    EXPECT_EQ(row(withBob).unreadCount, 0);
}

TEST_F(ChatListTest, AnAnswerMadeBeforeTheServerHeardOfAReadKeepsTheRowsCount)
{
    // Alice reads her chat with Bob, and the server answers a refresh before her report reaches it.
    chats().markAsRead(withBob);
    // The held answer still counts "hello" as unread, while the row is already at 0. The report
    // goes out only after that answer was made, so the answer's 1 must not replace the 0.
    const auto refresh = heldRefresh();
    ASSERT_TRUE(
        await(messageServiceProvider().markAsRead(withBob, server.chat(withBob).lastSeq())).isSuccess());
    finish(refresh);
    EXPECT_EQ(row(withBob).unreadCount, 0);
    bobSays(withBob, "meanwhile");
    EXPECT_EQ(row(withBob).unreadCount, 1) << "what comes after the answer still counts";

    // This sets the row to 0 again, but the report above reached only as far as "hello". The
    // server thus counts "meanwhile" and "missed", and its 2 replaces the row's 0.
    chats().markAsRead(withBob);
    server.chat(withBob).append({.senderId = bob.id(), .content = {{"text", "missed"}}});
    await(chats().loader().silentRefresh(true));
    EXPECT_EQ(row(withBob).unreadCount, 2) << "an answer made after the report counts as the server does";
}

TEST_F(ChatListTest, ARefreshThatFailedForTheMomentIsTriedAgain)
{
    server.chat(withBob).append({.senderId = bob.id(), .content = {{"text", "missed"}}});
    server.faults().failWith("/chat/list", 500);
    await(chats().loader().silentRefresh(true));
    // The retry waits on the test clock, so nothing happens until the clock has moved by the first
    // wait.
    Clock::advance(Backoff::firstWait);
    EXPECT_EVENTUALLY(row(withBob).lastMessage, "missed");
}

TEST_F(ChatListTest, AChatsDetailIsSharedForAMinuteAndFetchedAgainWhenItChanges)
{
    EXPECT_EQ(await(chatDetailProvider(hike)->latest())->name, "Hike");
    Clock::advance(5s);
    const auto detail = chatDetailProvider(hike);
    // Five seconds later the provider still has its value: it is not loading, and the server has
    // seen one request for the detail.
    EXPECT_FALSE(detail->isLoading());
    EXPECT_EQ(server.requestCount("GET /chat/" + hike), 1);

    // All three providers are held across the changes, so latest() must give fresh values on
    // existing objects, not just on newly made ones.
    const auto members = chatMembersProvider(hike);
    const auto mute = myMuteStatusProvider(hike, server.userId("alice"));
    accepted(bob.put("/chat/" + hike, {{"name", "Climb"}}));
    accepted(bob.post("/chat/" + hike + "/mute", {{"user_id", server.userId("alice")}, {"duration", 10}}));
    receiveEvents();
    EXPECT_EQ(await(detail->latest())->name, "Climb");
    EXPECT_TRUE(await(mute->latest())->isMuted);
    EXPECT_THAT(await(members->latest()), Contains(Field(&ChatMember::isMuted, true)));
    EXPECT_EVENTUALLY(row(hike).name, "Climb");

    const auto search = chatMemberSearchProvider(hike, "car");
    EXPECT_THAT(await(search->latest()), ElementsAre(Field(&ChatMember::username, "carol")));
    // A chat the server does not know ends in an empty value and not in a wait without end.
    EXPECT_FALSE(await(chatDetailProvider("missing")->latest()));
}

} // namespace
} // namespace jorvex
