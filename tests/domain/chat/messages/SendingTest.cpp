/*
 * Follows outgoing messages from the call that sends them through the row in the list, the record
 * in the store and the server's answer, echo or refusal. A text that does not get through goes to
 * the offline queue, which sends it later and in order; a refused one leaves the list or stays
 * marked as failed. An attachment is uploaded first and keeps its failed row until it is sent
 * again. Faults set on the server decide which stage breaks. After a restart the saved session
 * returns by itself, and the queue waits until the clock moves.
 */
#include "ConversationTest.h"

#include "core/network/Connectivity.h"
#include "core/services/outbox/OfflineMessageQueue.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/ForwardTargets.h"
#include "support/media/MediaTest.h"

namespace jorvex {
namespace {

const QString countdown = "[倒计时 · 10秒 · 红金] Launch";

class Sending : public ConversationTest {
protected:
    Sending()
    {
        // Lets the offline queue start.
        Clock::advance(1s);
        open();
    }

    // Each call answers a single request, so a later try reaches the server unless refuse() is
    // called again.
    void refuse(const QString& pattern, int code = 403)
    {
        server.faults().answerWith(pattern, Actor::Response::envelope(code, "Not allowed"));
    }

    QString writeFile(const QString& name, const QByteArray& bytes = "content")
    {
        QFile file(scratchPath(name));
        EXPECT_TRUE(file.open(QFile::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray png() { return encodedPicture({40, 30}, Qt::red); }

    const auto& posted() { return server.chat(chatId).messages; }

    /// Lets the store grow to that many pages, or not at all when that is fewer than it has.
    static void setRoom(const QByteArray& pages)
    {
        await(databaseServiceProvider().run(appContainer().accountId(), [=](sql::Connection& database) {
            database.execute("PRAGMA max_page_count = " + pages);
        }));
    }
};

TEST_F(Sending, TextsShowAtOnceAndArriveInOrder)
{
    list->sendTextMessage("one", {.replyTo = {"q", "Bob", "Why?"}, .mentions = {bob.id()}});
    list->sendTextMessage("two");
    const auto last = list->sendTextMessage("two");
    EXPECT_THAT(shown(), ElementsAre("two", "two", "one"));
    EXPECT_EQ(newest().status, MessageStatus::sending);
    const auto shownAt = newest().createdAt;

    EXPECT_EQ(await(last).outcome, Outcome::sent);
    awaitEvents();
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one", "two", "two"));
    EXPECT_THAT(list->rows(), AllOf(SizeIs(3), Each(Property(&MessageItem::isConfirmed, true))));
    // The server's own time must not replace the one shown, or the row could move once confirmed.
    EXPECT_EQ(newest().createdAt, shownAt);
    EXPECT_THAT(records(), AllOf(SizeIs(3), Each(Field(&MessageModel::status, MsgStatus::sent))));
    EXPECT_EQ(posted().front().replyTo["content"], "Why?");
    EXPECT_THAT(posted().front().mentions, ElementsAre(bob.id()));
}

TEST_F(Sending, ARowKeepsItsIdentityWhenTheServerNamesItAnew)
{
    server.faults().answerWith("/message/send",
                               QJsonObject{{"msg_id", "theirs"}, {"chat_id", chatId}, {"seq", 5}});
    const auto send = list->sendTextMessage("one");
    // Read before the answer arrives. The id changes from the local one to "theirs", the key must
    // not, and the store must end with one record rather than one for each id.
    const auto key = newest().key;
    await(send);
    EXPECT_EQ(list->find("theirs")->key, key);
    EXPECT_THAT(records(), ElementsAre(Field(&MessageModel::id, "theirs")));
}

TEST_F(Sending, ARefusedTextOrLocationLeavesListAndStore)
{
    // The last field tells the two refusals apart: false here, where the row and its record are
    // gone afterwards, and true in the next test, where the row stays marked as failed.
    refuse("/message/send");
    EXPECT_THAT(await(list->sendTextMessage("one")), FieldsAre(Outcome::refused, "Not allowed", false));
    refuse("/message/send");
    EXPECT_EQ(await(list->sendLocationMessage({1, 2})).outcome, Outcome::refused);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(Sending, ATextThatTheRecipientsBlockRefusesStaysMarkedFailedAndUnqueued)
{
    // The code is 403 as in the ordinary refusal above; the server's text alone sets this case
    // apart. The caller gets an English notice in place of that text, and the queue must not hold
    // the message, as trying again would meet the same refusal.
    server.faults().answerWith("/message/send",
                               Actor::Response::envelope(403, "对方已将你加入黑名单，无法发送消息"));
    EXPECT_THAT(await(list->sendTextMessage("one")),
                FieldsAre(Outcome::refused, "This user has blocked you. The message was not sent.", true));
    EXPECT_THAT(shown(), ElementsAre("one"));
    EXPECT_EQ(newest().status, MessageStatus::failed);
    EXPECT_EQ(records().first().status, MsgStatus::failed);
    EXPECT_FALSE(offlineMessageQueueProvider().contains(newest().id));
}

TEST_F(Sending, AFailedRowThatFoundNoRoomOnTheDiskIsStoredOnceThereIsRoomAndKeepsItsPlace)
{
    await(list->sendTextMessage("k-1"));
    // The store cannot grow, and the text needs room of its own.
    setRoom("1");
    const auto text = "k-2 " + QString(20'000, '.');
    server.faults().answerWith("/message/send",
                               Actor::Response::envelope(403, "对方已将你加入黑名单，无法发送消息"));
    await(list->sendTextMessage(text));
    ASSERT_EQ(newest().status, MessageStatus::failed);
    // One deleted meanwhile stays deleted.
    await(list->sendTextMessage("regretted " + QString(20'000, '.')));
    await(list->actions().remove(newest().id));
    // The log proves that the writes did fail for lack of room; without this check the test could
    // pass with nothing to retry.
    ASSERT_FALSE(loggedLines().filter("database or disk is full").isEmpty());
    EXPECT_THAT(stored(), ElementsAre("k-1"));

    // Room comes back, and bob writes meanwhile; the row is written at its next try.
    setRoom("1073741823");
    bobSays("k-3");
    awaitEvents();
    // Moving the clock sets off the next try. Bob's text was stored before it, yet the failed text
    // must be placed by when it was sent, between k-1 and k-3.
    Clock::advance(1min);
    awaitEvents();
    EXPECT_THAT(stored(), ElementsAre("k-3", text, "k-1"));

    list = {};
    restartContainer();
    sessionWiringProvider();
    ASSERT_EVENTUALLY(appContainer().accountId(), server.userId("alice"));
    startMessageSync();
    open();
    // The rows of the earlier run are gone, and the server refused the text, so both the text and
    // its place must come from the store.
    EXPECT_THAT(shown(), ElementsAre("k-3", text, "k-1"));
    EXPECT_EQ(list->rows().at(1).status, MessageStatus::failed);
}

TEST_F(Sending, WhatFindsNoRoomIsKeptWithinABoundAndTriedAgainAtAPaceTillRoomReturns)
{
    const auto retries = [] {
        QList<int> sizes;
        static const QRegularExpression saving("Saving (\\d+) messages that found no room before");
        for (const auto& line : loggedLines()) {
            if (const auto match = saving.match(line); match.hasMatch())
                sizes.append(match.captured(1).toInt());
        }
        return sizes;
    };
    await(list->sendTextMessage("mine"));
    setRoom("1");
    server.faults().answerWith("/message/send",
                               Actor::Response::envelope(403, "对方已将你加入黑名单，无法发送消息"));
    // Only this run holds a text that did not go; the server holds all that bob writes.
    await(list->sendTextMessage("not sent " + QString(5'000, '.')));
    const auto notSent = newest();
    ASSERT_EQ(notSent.status, MessageStatus::failed);
    QStringList bobs;
    // 300 texts exceed the bound, as one try may save at most 201 messages, the unsent text among
    // them. The final check takes mid(101), which is b-102 to b-300, the 199 newest of Bob's
    // texts.
    for (int number = 1; number <= 300; ++number)
        bobs.append(bobSays(QString("b-%1 ").arg(number) + QString(2'000, '.')));
    awaitEvents();
    ASSERT_FALSE(loggedLines().filter("database or disk is full").isEmpty());
    EXPECT_LE(retries().size(), 1);

    // The disk stays full for a minute.
    for (int step = 0; step < 6; ++step) {
        Clock::advance(10s);
        awaitEvents();
    }
    // At most one try before the minute and one for each of its six steps of ten seconds make 7.
    // An arrival must not set off a try of its own while the disk is full.
    EXPECT_LE(retries().size(), 7);
    EXPECT_THAT(retries(), Each(Le(201)));

    // Room comes back, and nothing else is written.
    setRoom("1073741823");
    Clock::advance(1min);
    awaitEvents();
    const auto ids = await(databaseServiceProvider().run(appContainer().accountId(), [](sql::Connection& db) {
        QStringList ids;
        for (auto row = db.query("SELECT id FROM MessageModel"); row.step();)
            ids.append(row.text(0));
        return ids;
    }));
    // The newest that bob wrote, beside the text that only this run holds.
    EXPECT_THAT(ids, IsSupersetOf(bobs.mid(101)));
    EXPECT_THAT(ids, Contains(notSent.id));
}

TEST_F(Sending, AConfirmedRowNeverFallsBack)
{
    std::optional<Task<SendResult>> send;
    holdAnswerOf("/message/send", [&] { send = list->sendTextMessage("one"); });
    // Bob reads the message before Alice has the answer to her send, so read is known first. The
    // late answer and then a late failure report from the queue must both leave it at read.
    bob.post("/message/read", {{"chat_id", chatId}, {"msg_seq", 1}});
    awaitEvents();
    server.faults().release();
    await(*send);
    emit offlineMessageQueueProvider().messageFailed({.id = newest().id, .chatId = chatId});
    EXPECT_EQ(newest().status, MessageStatus::read);
    EXPECT_EQ(records().first().status, MsgStatus::read);
}

TEST_F(Sending, OfflineTextsWaitInTheQueueUnlessDeleted)
{
    connectivityProvider().setOnline(false);
    // Burn-after-read is set so that the check at the end can show the option surviving the wait
    // in the queue.
    EXPECT_EQ(await(list->sendTextMessage("kept", {.burnAfterRead = true})).outcome, Outcome::queued);
    await(list->sendTextMessage("regretted"));
    await(list->actions().remove(newest().id));
    // A countdown is not queued: it is turned down with a notice and leaves no row.
    EXPECT_EQ(await(list->sendTextMessage(countdown)).notice, "Connect to the internet to send a countdown.");
    EXPECT_THAT(shown(), ElementsAre("kept"));
    EXPECT_EQ(server.requestCount("/message/send"), 0);

    connectivityProvider().setOnline(true);
    // The deleted text has left the queue too, so flushing posts one message.
    await(offlineMessageQueueProvider().flush());
    EXPECT_TRUE(newest().isConfirmed());
    EXPECT_THAT(posted(), ElementsAre(Field(&devserver::Message::burnAfterRead, true)));
}

TEST_F(Sending, AfterARestartAQueuedTextShowsAsSendingUntilTheQueueSendsIt)
{
    connectivityProvider().setOnline(false);
    await(list->sendTextMessage("kept"));
    // What an earlier process was sending when it ended: the text is sent again, the picture waits for the
    // user to send it again.
    await(messageRepositoryProvider().putAll(
        {{.id = "cut off", .chatId = chatId, .content = "abandoned", .createdAt = Clock::now()},
         {.id = "cut off picture", .chatId = chatId, .type = MsgType::image, .content = "picture"}}));
    list = {};

    restartContainer();
    sessionWiringProvider();
    ASSERT_EVENTUALLY(appContainer().accountId(), server.userId("alice"));
    open();
    const auto statusOf = [&](const QString& content) {
        const auto row = std::ranges::find(list->rows(), content, &MessageItem::content);
        return row == list->rows().end() ? std::nullopt : std::optional(row->status);
    };
    EXPECT_EQ(statusOf("picture"), MessageStatus::failed);
    EXPECT_EQ(statusOf("abandoned"), MessageStatus::sending);
    EXPECT_EQ(statusOf("kept"), MessageStatus::sending);

    // The queue starts a moment after start-up.
    Clock::advance(1s);
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("kept", "abandoned"));
    for (const auto* text : {"kept", "abandoned"}) {
        // The server may have a text before the list has heard of it, so the wait comes before the
        // check against failed.
        EXPECT_EVENTUALLY(statusOf(text) != MessageStatus::sending, true) << text;
        EXPECT_NE(statusOf(text), MessageStatus::failed) << text;
    }
    EXPECT_THAT(records(), Contains(AllOf(Field(&MessageModel::content, "picture"),
                                          Field(&MessageModel::status, MsgStatus::failed))));
}

TEST_F(Sending, TextsCutOffByTheEndOfTheProcessAreSentAgainAndKeepTheirOrder)
{
    // The server takes the first and keeps its answer; the others wait behind it.
    holdAnswerOf("/message/send", [&] {
        for (const auto* text : {"k-1", "k-2", "k-3"})
            list->sendTextMessage(text);
    });
    // Nothing releases the held answer, so k-1 is on the server without this device knowing. It
    // may be sent again after the restart, and Bob must still see it once.
    list = {};
    restartContainer();
    sessionWiringProvider();
    ASSERT_EVENTUALLY(appContainer().accountId(), server.userId("alice"));
    startMessageSync();

    // The queue starts a moment after start-up, and sends them while the conversation is closed.
    Clock::advance(1s);
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("k-1", "k-2", "k-3"));
    awaitEvents();
    open();
    EXPECT_THAT(shown(), ElementsAre("k-3", "k-2", "k-1"));
    EXPECT_THAT(list->rows(), Each(Property(&MessageItem::isConfirmed, true)));
}

TEST_F(Sending, QueuedTextsWhoseQueueWasNotSavedAreSentAtTheNextStart)
{
    // The server cannot be reached: the first text fails as it is sent and each time the queue tries it,
    // and the second waits behind it.
    server.faults().failWith("/message/send", 502, 3);
    for (const auto* text : {"k-1", "k-2"}) {
        EXPECT_EQ(await(list->sendTextMessage(text)).outcome, Outcome::queued);
        ASSERT_EVENTUALLY(newest().status, MessageStatus::failed);
    }
    // The three requests are k-1 as it is sent and two tries by the queue. k-2 is queued behind it
    // without a request, which is why the count stops at 3.
    ASSERT_EVENTUALLY(server.requestCount("/message/send"), 3);
    // The list shows them as failed, but the store keeps them as sending. With the saved queue
    // removed below, those records are what is left for the next start to find the texts by.
    EXPECT_THAT(records(), Each(Field(&MessageModel::status, MsgStatus::sending)));
    // The process ends on a full disk, where the queue could not be saved.
    preferencesProvider().remove("offline_message_queue");
    ASSERT_TRUE(preferencesProvider().commit());
    list = {};

    restartContainer();
    sessionWiringProvider();
    ASSERT_EVENTUALLY(appContainer().accountId(), server.userId("alice"));
    startMessageSync();
    Clock::advance(1s);
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("k-1", "k-2"));
    awaitEvents();
    open();
    EXPECT_THAT(shown(), ElementsAre("k-2", "k-1"));
    EXPECT_THAT(list->rows(), Each(Property(&MessageItem::isConfirmed, true)));
}

TEST_F(Sending, ATextConfirmedWhileLaterOnesWaitStaysAboveThem)
{
    // The server's clock is ahead of this device's, as another machine's may be.
    devserver::setTimeSource([] { return Clock::now().addSecs(60); });
    // The server takes the first, but neither its answer nor its echo comes through.
    server.backend().withholdEvents("new_message");
    holdAnswerOf("/message/send", [&] {
        for (const auto* text : {"k-1", "k-2", "k-3"})
            list->sendTextMessage(text);
    });
    list = {};
    restartContainer();
    sessionWiringProvider();
    ASSERT_EVENTUALLY(appContainer().accountId(), server.userId("alice"));
    startMessageSync();

    // Catching up after a reconnect brings the first while the others still wait for the queue.
    emit chatListProvider().catchUpWanted({chatId});
    const auto firstIsConfirmed = [&] {
        return std::ranges::any_of(records(), [](const auto& record) { return record.seq > 0; });
    };
    ASSERT_EVENTUALLY(firstIsConfirmed(), true);
    // The clock has not moved since the restart, so the queue has not sent k-2 and k-3. By time
    // alone k-1, stamped by a clock 60 seconds ahead, would come first; it has to stay last in
    // this newest-first list.
    open();
    EXPECT_THAT(shown(), ElementsAre("k-3", "k-2", "k-1"));
    EXPECT_TRUE(list->rows().last().isConfirmed());
}

TEST_F(Sending, ATextThatDidNotGetThroughIsQueuedAndSentOnce)
{
    // An empty answer leaves open whether the text arrived, so it is handed to the queue, which
    // has to end with one copy at Bob's side and one row here.
    server.faults().answerWith("/message/send", {});
    EXPECT_EQ(await(list->sendTextMessage("one")).outcome, Outcome::queued);
    EXPECT_EVENTUALLY(newest().isConfirmed(), true);
    EXPECT_THAT(shown(), ElementsAre("one"));
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("one"));
}

TEST_F(Sending, ANewTextWaitsBehindAnOlderOneThatTheQueueHolds)
{
    // "one" fails as it is sent and when the queue first tries it; the server is well again when "two" goes.
    server.faults().failWith("/message/send", 502, 2);
    EXPECT_EQ(await(list->sendTextMessage("one")).outcome, Outcome::queued);
    // Waiting for the log line makes sure that both failures are used up and the queue is in its
    // pause. "two" could now get through at once and overtake "one", so it must join the queue.
    ASSERT_EVENTUALLY(loggedLines().filter("Retry 1/3").size(), 1);
    EXPECT_EQ(await(list->sendTextMessage("two")).outcome, Outcome::queued);

    // The queue goes on after its pause.
    Clock::advance(2s);
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("one", "two"));
    awaitEvents();
    EXPECT_THAT(shown(), ElementsAre("two", "one"));
    EXPECT_THAT(list->rows(), Each(Property(&MessageItem::isConfirmed, true)));
}

TEST_F(Sending, CountdownsAndCardsShowOnlyOnceTheServerHasThem)
{
    // An ordinary text with this answer would be queued; a countdown is given up with a notice and
    // gets no row.
    server.faults().answerWith("/message/send", {});
    const auto unconfirmed = list->sendTextMessage(countdown);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_EQ(await(unconfirmed).notice, "Countdown delivery not confirmed. Check your connection and chat.");
    refuse("/message/send");
    EXPECT_FALSE(await(list->sendIdentityCard({"u", "Ann"})));
    EXPECT_THAT(shown(), IsEmpty());

    EXPECT_EQ(await(list->sendTextMessage(countdown)).outcome, Outcome::sent);
    EXPECT_TRUE(await(list->sendIdentityCard({"u", "Ann"})));
    awaitEvents();
    EXPECT_THAT(shown(), ElementsAre("Ann", countdown));
}

TEST_F(Sending, EveryAttachmentIsResentFromWhereItFailed)
{
    const struct {
        QString upload;
        MsgType type;
        std::function<Task<SendResult>()> send;
    } cases[] = {
        {"/upload/image", MsgType::image, [&] { return list->sendImageMessage(writeFile("a.png", png())); }},
        {"/upload/image", MsgType::image, [&] { return list->sendImageFromBytes(png()); }},
        {"/upload/file", MsgType::file, [&] { return list->sendFileMessage(writeFile("a"), "a.pdf"); }},
        {"/upload/voice", MsgType::voice, [&] { return list->sendVoiceMessage(writeFile("a.m4a"), 1500); }},
        {"/upload/video", MsgType::video, [&] { return list->sendVideoMessage(writeFile("a.webm")); }},
    };
    for (const auto& [upload, type, send] : cases) {
        SCOPED_TRACE(qPrintable(upload));
        // Two cases share /upload/image, so the counts must start from zero each time.
        server.clearLogs();
        refuse(upload);
        EXPECT_EQ(await(send()).outcome, Outcome::failed);
        const auto id = newest().id;
        // Each failure comes one stage later. The first try stops at the upload, the second
        // uploads and stops at the send, the third only sends, and the fourth finds the message
        // confirmed and does nothing. That makes two requests at each stage.
        refuse("/message/send");
        await(list->resendMessage(id));
        EXPECT_EQ(newest().status, MessageStatus::failed);
        ASSERT_EQ(await(list->resendMessage(id)).outcome, Outcome::sent);
        await(list->resendMessage(id));

        EXPECT_EQ(server.requestCount(upload), 2);
        EXPECT_EQ(server.requestCount("/message/send"), 2);
        EXPECT_EQ(posted().back().msgId, id);
        EXPECT_EQ(records().first().type, type);
        EXPECT_THAT(records().first().remoteUrl.toStdString(), StartsWith("https://"));
    }
    // Five cases give five rows: sending again reuses the row and its id.
    EXPECT_THAT(shown(), SizeIs(5));
}

TEST_F(Sending, APastedPictureKnowsItsSizeAndIsStoredOnlyOnceUploaded)
{
    holdAnswerOf("/upload/image", [&] { list->sendImageFromBytes(png(), "png", {.caption = "Look"}); });
    EXPECT_EQ(newest().mediaHeight, 30);
    EXPECT_THAT(stored(), IsEmpty());
    server.faults().release();
    ASSERT_EVENTUALLY(newest().isConfirmed(), true);
    EXPECT_THAT(stored(), ElementsAre("Look"));
    EXPECT_EQ(posted().back().content["media"]["width"], 40);
}

TEST_F(Sending, ALargePhotoGetsAPreviewUnlessItBurns)
{
    // Frozen, so that the preview is never too late.
    Clock::freeze();
    // Noise after the end of the picture makes the file large while it can still be decoded.
    const auto path = writeFile("a.jpg", encodedPicture({960, 600}, Qt::blue, "jpg") + noiseBytes(200 * KiB));
    ASSERT_EQ(await(list->sendImageMessage(path, {.skipCompress = true})).outcome, Outcome::sent);
    EXPECT_NE(posted().back().content["media"]["thumbnail"].toString(), "");
    await(list->sendImageMessage(path, {.burnAfterRead = true, .skipCompress = true}));
    // The first picture takes two uploads, itself and its preview; the burning one takes one,
    // which makes 3.
    EXPECT_EQ(server.requestCount("/upload/image"), 3);
}

TEST_F(Sending, WhatCannotBeSentFailsWithoutARequest)
{
    // %2E is an encoded dot, so the name has to be decoded before its ending is judged. This
    // refusal leaves no row, unlike the three failures below, whose rows stay.
    EXPECT_EQ(await(list->sendFileMessage(writeFile("a"), "game%2Eapk")).outcome, Outcome::refused);
    EXPECT_THAT(shown(), IsEmpty());
    await(list->sendImageMessage(writeFile("fake.gif", png())));
    await(list->sendVoiceMessage(scratchPath("missing.m4a"), 1));
    await(list->sendVideoMessage(writeFile("a.mkv")));
    EXPECT_THAT(list->rows(), AllOf(SizeIs(3), Each(Field(&MessageItem::status, MessageStatus::failed))));
    EXPECT_EQ(newest().videoFailure, "Video unavailable. Choose the file again.");
    EXPECT_EQ(server.requestCount("/upload/*") + server.requestCount("/message/send"), 0);

    refuse("/upload/video", 413);
    await(list->sendVideoMessage(writeFile("a.webm")));
    EXPECT_EQ(newest().videoFailure, "Video exceeds the upload limit.");
}

TEST_F(Sending, AnUploadFinishesAfterTheChatWasLeft)
{
    // The holder's grace period is nearly over when the upload starts, which so has no time to time out.
    Clock::freeze();
    // The pointer outlives the lease for the grace period alone: 29 seconds are used up here, and
    // after 2 more the holder is gone and must not be touched.
    auto* holder = std::exchange(list, {}).get();
    Clock::advance(29s);
    holdAnswerOf("/upload/image", [&] { holder->sendImageMessage(writeFile("a.png", png())); });
    Clock::advance(2s);
    ASSERT_THAT(messageListProvider.find(chatId), IsNull());
    server.faults().release();
    EXPECT_EVENTUALLY(records(), ElementsAre(Field(&MessageModel::seq, 1)));
    EXPECT_THAT(posted(), SizeIs(1));
}

TEST_F(Sending, DeletingARowStopsItsUpload)
{
    std::optional<Task<SendResult>> send;
    holdAnswerOf("/upload/file", [&] { send = list->sendFileMessage(writeFile("a"), "a.txt"); });
    await(list->actions().remove(newest().id, true));
    // The held answer is never released, so the task can end here only because deleting the row
    // stops the upload.
    EXPECT_EQ(await(*send).outcome, Outcome::failed);
    EXPECT_THAT(stored(), IsEmpty());
    EXPECT_THAT(posted(), IsEmpty());
}

TEST_F(Sending, AnAccountSwitchDuringAnUploadSendsNothingAsTheNewUser)
{
    std::optional<Task<SendResult>> send;
    holdAnswerOf("/upload/file", [&] { send = list->sendFileMessage(writeFile("a"), "a.txt"); });
    await(authServiceProvider().logout());
    signIn("bob");
    // Released once Bob is signed in, so that Alice's upload would go on under his account if the
    // switch had not ended it.
    server.faults().release();
    open();
    EXPECT_TRUE(send->isDone());
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_EQ(server.requestCount("/message/send"), 0);
}

TEST_F(Sending, ActionsChangeTheRowAndTheStoreOnlyWhenTheServerAgrees)
{
    await(list->sendTextMessage("one"));
    const auto id = newest().id;
    refuse("/message/edit");
    EXPECT_FALSE(await(list->actions().edit(id, "refused")));
    EXPECT_THAT(shown(), ElementsAre("one"));
    EXPECT_TRUE(await(list->actions().edit(id, "two")));
    EXPECT_THAT(stored(), ElementsAre("two"));

    EXPECT_TRUE(await(list->actions().addReaction(id, "👍", "Alice")));
    // Her own reaction may also come back as an event, which must not count it twice.
    awaitEvents();
    EXPECT_THAT(newest().reactions, SizeIs(1));
    EXPECT_TRUE(await(list->actions().removeReaction(id, "👍")));
    EXPECT_THAT(newest().reactions, IsEmpty());

    EXPECT_TRUE(await(list->actions().revoke(id)));
    EXPECT_THAT(stored(), ElementsAre("This message was revoked"));
    EXPECT_EVENTUALLY(newest().revokedBy, server.userId("alice"));

    refuse("/message/delete");
    // Refused by the server, the deletion still takes effect on this device, and loading the page
    // again does not bring the row back.
    await(list->actions().remove(id, true));
    await(list->history().loadMessages());
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(Sending, ForwardingRebuildsWhatItCanAndRefusesWhatMustNotLeave)
{
    const auto target = bob.createGroup("Team", {"alice"});
    refuse("/upload/file");
    await(list->sendFileMessage(writeFile("a"), "a.txt"));
    const auto unsent = newest().id;
    const auto burning = bobSays("psst", {{"burn_after_read", true}});
    const auto text = bobSays("news");
    await(list->sendImageByUrl("/uploads/party.gif"));
    awaitEvents();
    const auto gif = newest();
    server.clearLogs();

    // A message whose upload failed and one that burns cannot be forwarded, and this preview
    // cannot go into the chat it came from. All three are turned down before a send or forward
    // request is made.
    EXPECT_FALSE(await(list->actions().forward(unsent, target)));
    EXPECT_FALSE(await(list->actions().forward(burning, target)));
    EXPECT_EQ(await(list->actions().forwardPreviewMedia(gif, chatId)).code, 400);
    EXPECT_EQ(server.requestCount("/message/send") + server.requestCount("/message/forward"), 0);

    EXPECT_TRUE(await(list->actions().forward(text, target)));
    EXPECT_THAT(server.textsSeenBy("bob", target), ElementsAre("news"));
    // The preview goes out as a newly built message rather than as a forward of the old one, so
    // the count of forward requests below stays at 1.
    EXPECT_EQ(await(list->actions().forwardPreviewMedia(gif, target)).data->content.media->mimeType,
              "image/gif");
    EXPECT_FALSE(await(list->actions().forward("not loaded", target)));
    EXPECT_EQ(server.requestCount("/message/forward"), 1);
}

TEST_F(Sending, TheSelfChatIsAForwardTargetOnceTheServerHasNamedIt)
{
    const auto isSelf = Field(&ChatItem::isSelf, true);
    // The refusal is met by the first call alone. The second asks again, so the failure was not
    // remembered, and the self chat appears once.
    refuse("/chat/self/target");
    EXPECT_THAT(await(forwardChatsProvider().loadForwardChats()), Not(Contains(isSelf)));
    EXPECT_THAT(await(forwardChatsProvider().loadForwardChats()), Contains(isSelf).Times(1));
}

} // namespace
} // namespace jorvex
