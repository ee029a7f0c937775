/*
 * Checks how a conversation combines three sources of messages: records in the local store, pages
 * and delta syncs fetched from the server, and events pushed over the socket. The tests let one
 * source lag, fail or repeat itself, for instance by holding an answer or cutting the socket, and
 * then compare the rows shown with the records stored. Many expected counts rest on a page of 30
 * messages. Countdown tests freeze the clock, so that time passes just when they move it.
 */
#include "ConversationTest.h"

#include "core/utils/Preferences.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/sync/MessageEvents.h"
#include "support/server/Retries.h"
#include "tools/devserver/Messaging.h"

namespace jorvex {
namespace {

class History : public ConversationTest {
protected:
    /// Messages "1" to `count` that this device has heard nothing of; returns their ids.
    QStringList fill(int count)
    {
        QStringList ids;
        for (int number = 1; number <= count; ++number)
            ids.append(bobSays(QString::number(number)));
        // The events must be handled before the removal, or a late one would put its message back
        // into the store.
        awaitEvents();
        await(messageRepositoryProvider().removeChat(chatId));
        return ids;
    }

    /// Messages that the server takes without an event.
    void miss(int count)
    {
        for (; count > 0; --count)
            server.chat(chatId).append({.senderId = bob.id(), .content = {{"text", "missed"}}});
    }

    void reconnect()
    {
        ASSERT_TRUE(passTimeUntil([] { return webSocketServiceProvider().isConnected(); }));
    }
};

TEST_F(History, ShowsStoredRowsBeforeTheServerAnswersAndThenMarksThemRead)
{
    bobSays("one");
    awaitEvents();
    // Neither record exists on the server. The first has no sequence number and must come back
    // marked failed; the second claims sequence 1, which the server's page covers, and must go
    // once that page arrives.
    await(messageRepositoryProvider().putAll(
        {{.id = "cut off", .chatId = chatId, .content = "old", .createdAt = Clock::now().addSecs(-180)},
         {.id = "gone", .chatId = chatId, .seq = 1, .status = MsgStatus::sent, .content = "gone"}}));

    list = messageListProvider(chatId);
    holdAnswerOf("/message/list", [&] { list->history().initialize(); });
    const auto joined = list->history().initialize();
    EXPECT_EVENTUALLY(shown(), UnorderedElementsAre("gone", "one", "old"));
    EXPECT_EQ(list->find("cut off")->status, MessageStatus::failed);

    server.faults().release();
    await(joined);
    EXPECT_THAT(shown(), ElementsAre("one", "old"));
    EXPECT_THAT(stored(), ElementsAre("one", "old"));
    EXPECT_EQ(server.requestCount("/message/list"), 1);
    EXPECT_EVENTUALLY(server.eventsFor("bob", "read"), SizeIs(1));
}

TEST_F(History, NeitherADeletedMessageNorAFailedRequestEndsPaging)
{
    // The events delete numbers 60 and 11 here, but the server's pages still contain them. The
    // newest page, 41 to 70, gives 29 rows, the next, 11 to 40, gives 29, and the last, 1 to 10,
    // gives 10, so 68 in all.
    const auto ids = fill(70);
    push("message_deleted", {{"msg_id", ids[59]}});
    push("message_deleted", {{"msg_id", ids[10]}});
    awaitEvents();
    open();
    EXPECT_THAT(shown(), SizeIs(29));

    server.faults().failWith("/message/list", 400);
    await(list->history().loadMoreMessages());
    EXPECT_TRUE(list->history().hasMore());

    await(list->history().loadMoreMessages());
    await(list->history().loadMessages());
    EXPECT_TRUE(await(list->history().ensureMessageLoaded(ids[0])));
    EXPECT_THAT(shown(), SizeIs(68));
    // The cursor is the oldest number received, 11, although that row is hidden. The five requests
    // are the first page, the failed one, its repeat, the reload and the page that
    // ensureMessageLoaded() fetched.
    EXPECT_EQ(server.requests("/message/list").last().query("before_seq"), "11");
    EXPECT_EQ(server.requestCount("/message/list"), 5);
    EXPECT_FALSE(list->history().hasMore());
    EXPECT_FALSE(await(list->history().ensureMessageLoaded("unknown")));
}

TEST_F(History, AMalformedMessageDoesNotEndPaging)
{
    const auto ids = fill(31);
    // Text given as a number makes the newest message unreadable. The page still holds 30
    // messages, 2 to 31, of which 29 become rows; judging the end by rows would leave number 1 out
    // of reach.
    server.chat(chatId).messages.back().content["text"] = 5;
    open();
    EXPECT_THAT(shown(), SizeIs(29));
    EXPECT_TRUE(await(list->history().ensureMessageLoaded(ids[0])));
}

TEST_F(History, ALateAnswerUndoesNoEvent)
{
    const auto ids = fill(4);
    list = messageListProvider(chatId);
    // The held page still carries the four original texts. On release it must not overwrite what
    // the events below have changed, nor bring back the message they deleted.
    holdAnswerOf("/message/list", [&] { list->history().initialize(); });
    bobDoes("revoke", ids[0]);
    bobDoes("edit", ids[1], {{"content", "edited"}});
    bobDoes("reaction/add", ids[2], {{"emoji", "👍"}});
    push("message_deleted", {{"msg_id", ids[3]}});
    bobSays("5");
    awaitEvents();
    server.faults().release();

    EXPECT_EVENTUALLY(shown(), ElementsAre("5", "3", "edited", "This message was revoked"));
    EXPECT_THAT(list->find(ids[2])->reactions, SizeIs(1));
    EXPECT_EVENTUALLY(stored(), ElementsAreArray(shown()));
}

TEST_F(History, ALateAnswerUndoesNoHistoryClear)
{
    fill(40);
    open();
    server.faults().hold("/message/list", 2);
    const auto older = list->history().loadMoreMessages();
    const auto latest = list->history().loadMessages();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 2);
    await(list->timeline().clear());
    server.faults().release();
    await(older);
    await(latest);
    Clock::advance(1s);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(History, EventsReachTheStoreWhileClosedAndDuplicatesChangeNothing)
{
    // The list is never opened here, so the events alone must bring the store up to date.
    // Announcing each message again in its first form must not undo the revoke, the edit or the
    // deletion.
    const auto secret = bob.sendText(chatId, "secret");
    const auto typo = bob.sendText(chatId, "tpyo");
    const auto deleted = bob.sendText(chatId, "deleted");
    bobDoes("revoke", secret["msg_id"].toString());
    bobDoes("edit", typo["msg_id"].toString(), {{"content", "typo"}});
    push("message_deleted", {{"msg_id", deleted["msg_id"]}});
    for (const auto& message : {secret, typo, deleted})
        push("new_message", {{"message", message}});
    push("message_edited", {{"msg_id", secret["msg_id"]}, {"new_content", "secret again"}});
    awaitEvents();
    EXPECT_THAT(stored(), ElementsAre("typo", "This message was revoked"));

    push("chat_history_cleared", {});
    push("new_message", {{"message", typo}});
    awaitEvents();
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(History, MalformedEventsChangeNothingAndStopNothing)
{
    const auto id = bobSays("one");
    open();
    // Wrong types and missing ids each spoil one event; the sound message sent last shows that
    // handling goes on after them.
    push("new_message", {{"message", "text"}});
    push("new_message", {{"message", QJsonObject{{"msg_id", 7}, {"chat_id", chatId}}}});
    push("new_message", {{"message", QJsonObject{{"chat_id", chatId}}}});
    push("reaction", {{"msg_id", id}, {"user_id", 3}, {"emoji", "x"}, {"action", "add"}});
    push("message_edited", {{"msg_id", id}, {"new_content", 5}});
    push("message_revoked", {});
    bobSays("two");
    EXPECT_EVENTUALLY(shown(), ElementsAre("two", "one"));
    EXPECT_THAT(list->find(id)->reactions, IsEmpty());
}

TEST_F(History, AnArrivalInsertsOneRowAndTouchesNoOther)
{
    fill(30);
    open();
    // Marking the page as read changes rows too, so it has to be over before changes are recorded.
    ASSERT_EVENTUALLY(newest().isRead, true);
    QList<int> touched;
    const QObject context;
    auto& model = list->model();
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context,
                     [&](auto, int, int last) { touched << last; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                     [&](auto index) { touched << index.row(); });
    bobSays("new");
    awaitEvents();
    EXPECT_THAT(touched, AllOf(Not(IsEmpty()), Each(0)));
    EXPECT_TRUE(newest().isRead);

    list->setActive(false);
    bobSays("unseen");
    awaitEvents();
    EXPECT_FALSE(newest().isRead);
}

TEST_F(History, WhatWasSentWhileTheSocketWasCutAppearsOnceAndInOrder)
{
    bobSays("before");
    open();
    // The numbers are 1 for "before", 2 and 3 for the first missed texts, 4 for "mine" and 5 for
    // "missed 3". Sending works without the socket, so 4 is known while 2 and 3 are absent; a sync
    // starting after the highest known number would skip them.
    Clock::freeze();
    server.cutSockets();
    ASSERT_EVENTUALLY(webSocketServiceProvider().isConnected(), false);
    bobSays("missed 1");
    bobSays("missed 2");
    EXPECT_EQ(await(list->sendTextMessage("mine")).outcome, Outcome::sent);
    bobSays("missed 3");

    reconnect();
    EXPECT_EVENTUALLY(shown(), ElementsAre("missed 3", "mine", "missed 2", "missed 1", "before"));
    EXPECT_THAT(stored(), SizeIs(5));
}

TEST_F(History, ADeltaSyncGoesOnAfterAFailureAndAfterAShortAnswer)
{
    bobSays("before");
    open();
    miss(3);
    const auto missed = bob.post("/message/sync", {{"chat_id", chatId}, {"last_seq", 1}}).data()["messages"];
    Clock::freeze();
    server.faults().failWith("/message/sync", 500);
    list->setActive(false);
    list->setActive(true);
    ASSERT_EVENTUALLY(server.requestCount("/message/sync"), 1);

    // The retry gets number 2 alone. The sync must ask on from there until 3 and 4 have come,
    // making 4 rows with "before".
    server.faults().answerWith("/message/sync", QJsonArray{missed.toArray().first()});
    EXPECT_TRUE(passTimeUntil([&] { return shown().size() == 4; }));
}

TEST_F(History, StoredRowsNeverStandNextToANewestPageThatTheyDoNotReach)
{
    bobSays("stored");
    awaitEvents();
    miss(70);
    // The newest page is 42 to 71, with 40 messages between it and the stored number 1. That gap
    // is small enough to be fetched unasked, which gives 71 rows.
    open();
    EXPECT_EVENTUALLY(shown(), SizeIs(71));

    // Too many to fetch unasked: the older rows give way, and paging brings them back.
    miss(200);
    await(list->history().loadMessages());
    // The page covers 242 to 271, and the 170 messages from 72 to 241 are not fetched unasked, so
    // 30 rows remain.
    EXPECT_THAT(shown(), SizeIs(30));
    while (list->history().hasMore())
        await(list->history().loadMoreMessages());
    EXPECT_THAT(shown(), SizeIs(271));

    miss(40);
    server.faults().hold("/message/list");
    const auto load = list->history().loadMessages();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    // Set while the page itself is held, so that the failure strikes the request after it, for the
    // gap from 272 to 281. With the gap still open, the older rows go and the page 282 to 311
    // stays.
    server.faults().failWith("/message/list", 400);
    server.faults().release();
    await(load);
    EXPECT_EVENTUALLY(shown(), SizeIs(30));
    EXPECT_TRUE(list->history().hasMore());
}

TEST_F(History, WhatOneAccountDeletedAnotherOnTheSameDeviceStillSees)
{
    const auto id = bobSays("for both");
    open();
    await(list->actions().remove(id));
    list = {};
    signIn("bob", true);
    open();
    EXPECT_THAT(shown(), ElementsAre("for both"));
}

TEST_F(History, CatchUpStoresWhatAClosedChatMissedButNothingDeletedHere)
{
    bobSays("kept");
    // Deleted by event alone, so the server would still hand it out during catch-up.
    push("message_deleted", {{"msg_id", bobSays("burned")}});
    awaitEvents();
    await(chatListProvider().initialize());
    Clock::freeze();
    server.cutSockets();
    ASSERT_EVENTUALLY(webSocketServiceProvider().isConnected(), false);
    bobSays("missed");

    reconnect();
    EXPECT_EVENTUALLY(stored(), ElementsAre("missed", "kept"));
}

TEST_F(History, ABurnCountdownResumesAfterARestartAndLeavesNothing)
{
    const auto id = bobSays("psst", {{"burn_after_read", true}, {"burn_after_seconds", 5}});
    open();
    ASSERT_EVENTUALLY(newest().burnLocked, true);
    Clock::freeze();
    EXPECT_EQ(list->burns().reveal(id), 5);
    EXPECT_EQ(list->burns().reveal(id), std::nullopt);
    Clock::advance(2s);

    restartContainer();
    authServiceProvider();
    ASSERT_EVENTUALLY(appContainer().accountId(), server.userId("alice"));
    open();
    // Two of the five seconds went by before the restart, so 3 are left; after two more the row
    // still stands, and the third removes it.
    EXPECT_EQ(newest().burnCountdownSeconds, 3);
    EXPECT_FALSE(newest().burnLocked);
    Clock::advance(2s);
    EXPECT_THAT(shown(), ElementsAre("psst"));
    Clock::advance(1s);

    await(list->history().loadMessages());
    Clock::advance(1s);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(stored(), IsEmpty());
    EXPECT_FALSE(preferencesProvider().contains("burn_state_" + chatId));
}

TEST_F(History, AnOwnBurnMessageCountsDownOnceThePeerHasReadIt)
{
    open();
    await(list->sendTextMessage("psst", {.burnAfterRead = true}));
    Clock::freeze();
    // Alice's own read event says nothing about the peer and starts no countdown. Bob's receipt
    // does, even with its number sent as text, and lasts 10 seconds as no length was given.
    push("read", {{"user_id", server.userId("alice")}, {"msg_seq", 1}});
    awaitEvents();
    EXPECT_EQ(newest().status, MessageStatus::sent);

    push("read_receipt", {{"user_id", bob.id()}, {"msg_seq", "1"}});
    awaitEvents();
    EXPECT_EQ(newest().burnCountdownSeconds, 10);
    Clock::advance(10s);
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(History, ATypedPaymentNeverReplacesARealOne)
{
    const QString packet = R"({"id":7,"total_amount":5})";
    int walletChanges = 0;
    const QObject context;
    QObject::connect(&messageEventsProvider(), &MessageEvents::walletStatusChanged, &context,
                     [&] { ++walletChanges; });
    open();
    // Adding the same packet twice leaves one row. Bob's typed copy gets a row of its own, marked
    // as unconfirmed, while the posted card takes over the local row and its key, so two rows
    // remain.
    list->addRedPacketMessage(packet, {}, "Alice");
    list->addRedPacketMessage(packet, {}, "Alice");
    const auto key = newest().key;
    const auto fake = bobSays(packet);
    // Only the wallet posts a card, with the record that it keeps.
    auto& backend = server.backend();
    const auto real = devserver::postMessage(backend, backend.chats().chat(chatId),
                                             {.senderId = server.userId("alice"),
                                              .type = devserver::messageType::redPacket,
                                              .content = {{"text", packet}}})
                          .msgId;
    awaitEvents();
    await(list->history().loadMessages());

    ASSERT_THAT(shown(), SizeIs(2));
    EXPECT_TRUE(list->find(fake)->isUnconfirmedPayment);
    EXPECT_FALSE(list->find(real)->isUnconfirmedPayment);
    EXPECT_EQ(list->find(real)->key, key);
    EXPECT_THAT(stored(), SizeIs(2));

    push("new_message",
         {{"message", QJsonObject{{"chat_id", chatId},
                                  {"msg_id", "line"},
                                  {"seq", 3},
                                  {"type", 99},
                                  {"content", QJsonObject{{"text", "Bob claimed the red packet"}}}}}});
    EXPECT_EVENTUALLY(walletChanges, 1);
}

TEST_F(History, TheMediaWindowLeavesOutWhatIsHiddenAndTellsItsFailuresApart)
{
    const QJsonObject picture{{"type", 2},
                              {"content", QJsonObject{{"media", QJsonObject{{"url", "/uploads/a.png"}}}}}};
    const auto visible = bobSays({}, picture);
    const auto deleted = bobSays({}, picture);
    open();
    await(list->actions().remove(deleted));
    EXPECT_TRUE(list->timeline().isHidden(deleted));
    EXPECT_THAT(await(list->history().mediaWindow(0, true))->messages,
                ElementsAre(Field(&MessageItem::id, visible)));

    // A 404 means that there is nothing to show and gives an empty result, whereas a 403 is a
    // failure and throws.
    server.faults().answerWith("/message/media/window", Actor::Response::envelope(404, "none"));
    EXPECT_FALSE(await(list->history().mediaWindow(0, true)));
    server.faults().answerWith("/message/media/window", Actor::Response::envelope(403, "no"));
    EXPECT_THROW(await(list->history().mediaWindow(0, true)), std::runtime_error);
}

} // namespace
} // namespace jorvex
