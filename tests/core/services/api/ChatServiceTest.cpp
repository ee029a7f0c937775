/*
 * Drives the client's message, chat, member and media services as Alice against a test server,
 * while Bob and Carol act on that server without going through the client. Results are checked
 * from several sides: the response the client returns, the events recorded for a user, and the
 * requests the server has logged. Prepared faults replace single answers to show how the client
 * takes malformed, misplaced or failed ones. Sequence numbers count up from 1 in each chat, and
 * many expectations rest on the order in which messages were sent.
 */
#include "ChatServiceFixture.h"

namespace jorvex {
namespace {

class ChatServiceTest : public ChatServiceFixture {
protected:
    // Sends as Bob, past the client under test, and returns the msg_id from the server's answer.
    QString bobWrites(const QString& text, const QString& to = {})
    {
        return bob.sendText(to.isEmpty() ? chatId : to, text)["msg_id"].toString();
    }
    Json lastEvent(const QString& username, const QString& type)
    {
        // With no such event the index is -1, and value() then gives a default Json, so the
        // caller's expectation fails instead of the lookup.
        return server.eventsFor(username, type).value(server.eventsFor(username, type).size() - 1);
    }

    const Actor bob = server.as("bob");
};

QList<qint64> sequenceOf(const QList<Message>& messages)
{
    QList<qint64> numbers;
    for (const auto& message : messages)
        numbers.append(message.seq);
    return numbers;
}

TEST_F(ChatServiceTest, APlainSendIsStoredOnceAndEchoed)
{
    // The fixed msg_id makes the second send below a repeat of the first.
    const OutgoingMessage message{.chatId = chatId,
                                  .content = {.text = "www.a.example"},
                                  .msgId = "m1",
                                  .mentions = QStringList(),
                                  .burnAfterRead = true};
    EXPECT_EQ(await(messages().sendMessage(message)).data.value().seq, 1);
    // The repeat gets the stored message's number, 1 again and not 2, and the event counts below
    // show that nobody is notified twice.
    EXPECT_EQ(await(messages().sendMessage(message)).data.value().seq, 1);

    // An empty mentions list is still written because it was set, while the reply that was not set
    // leaves no key behind.
    EXPECT_THAT(server.requests("/message/send").first().json().keys(),
                ElementsAre("burn_after_read", "chat_id", "content", "mentions", "msg_id", "type"));
    // The text holds a link, yet a plain send does not look the chat up first.
    EXPECT_EQ(server.requestCount("/chat/*"), 0);
    EXPECT_THAT(server.eventsFor("alice", "new_message"), SizeIs(1));
    EXPECT_THAT(server.eventsFor("bob", "new_message"), SizeIs(1));
}

TEST_F(ChatServiceTest, AnAnswerMeantForAnotherRequestIsNotTakenForANewChat)
{
    // The copy of the send's answer waits on its connection, and comes back for the next request there.
    server.faults().doubleAnswer("POST /message/send");
    ASSERT_TRUE(await(messages().sendMessage({.chatId = chatId, .content = {.text = "hi"}})).isSuccess());
    const NewChat withCarol{.memberIds = QStringList{server.userId("carol")}};
    // The leftover answer describes a message, so creating the chat has to fail here rather than
    // return a chat built from it.
    EXPECT_FALSE(await(chats().createChat(withCarol)).isSuccess());
    // The client has left that connection, and the repeat gets its own answer.
    const auto created = await(chats().createChat(withCarol));
    ASSERT_TRUE(created.isSuccess());
    EXPECT_EQ(created.data->targetUserId, server.userId("carol"));
}

TEST_F(ChatServiceTest, OutsidersAndMutedMembersAreRefused)
{
    const auto foreign = bob.chatWith("carol");
    EXPECT_EQ(sendText("hi", foreign).code, 403);
    const auto history = call(messages().getMessages(foreign));
    EXPECT_EQ(history.code, 403);
    // A refused history still carries an empty list, so a caller has to look at the code to tell
    // it from an empty chat.
    EXPECT_THAT(history.data, Optional(IsEmpty()));

    // Alice is an ordinary member of Bob's channel, and that does not let her post there.
    EXPECT_EQ(sendText("hi", bob.createChannel("News", {"alice"})).code, 403);
    const auto group = bob.createGroup("Hike", {"alice"});
    bob.post("/chat/" + group + "/mute", {{"user_id", server.userId("alice")}, {"duration", 10}});
    EXPECT_EQ(sendText("hi", group).code, 403);
    // The mute's duration is in minutes: set to 10, it has run out after 11, without an unmute.
    Clock::advance(11min);
    EXPECT_TRUE(sendText("hi", group).isSuccess());
}

TEST_F(ChatServiceTest, PagesAndSyncsTheHistory)
{
    for (int number = 1; number <= 32; ++number)
        bobWrites(QString::number(number));

    const auto newest = call(messages().getMessages(chatId)).data.value();
    // The first page stops at 30 of the 32 messages. Newest first, it holds 32 down to 3, so its
    // last message has number 3 and the next page is 2 and 1.
    ASSERT_EQ(newest.size(), 30);
    EXPECT_THAT(sequenceOf(call(messages().getMessages(chatId, newest.last().seq)).data.value()),
                ElementsAre(2, 1));
    // Syncing runs the other way: it starts after the given number and returns oldest first.
    EXPECT_THAT(sequenceOf(call(messages().syncMessages(chatId, 30)).data.value()), ElementsAre(31, 32));
    const auto requests = server.requests("/message/list");
    // The pending wallet flag goes with the newest page; a request for older messages carries
    // before_seq in its place.
    EXPECT_EQ(requests[0].queryString, "include_pending_wallet=1&chat_id=" + chatId + "&limit=30");
    EXPECT_EQ(requests[1].queryString, "chat_id=" + chatId + "&before_seq=3&limit=30");

    call(messages().markAsRead(chatId, 31));
    EXPECT_EQ(lastEvent("bob", "read")["msg_seq"].integer(), 31);
}

TEST_F(ChatServiceTest, OneMalformedMessageDoesNotLoseItsPage)
{
    // The bare 7 and the message with a numeric msg_id are dropped. The third message stays
    // although its e2ee value is a string, which leaves 1 and 3.
    server.faults().answerWith(
        "/message/sync",
        Json::parse(R"([{"seq":1},7,{"seq":2,"msg_id":2},{"seq":3,"e2ee":"x"}])").value().toArray());
    EXPECT_THAT(sequenceOf(call(messages().syncMessages(chatId, 0)).data.value()), ElementsAre(1, 3));

    // An answer of the wrong shape is asked for once more, over a fresh connection; both are refused here.
    server.faults().answerWith("/message/list", QJsonObject{{"unexpected", true}}, 2);
    // A bad entry costs just itself, but a page that is no list at all fails the call.
    EXPECT_EQ(call(messages().getMessages(chatId)).code, -1);
    EXPECT_EQ(server.requests("/message/list").size(), 2);
}

TEST_F(ChatServiceTest, AChatListWithAFailedPageIsPartial)
{
    QJsonArray rows;
    // A page of 100 rows counts as full, so the client asks for another one after it.
    for (int number = 0; number < 100; ++number)
        rows.append(QJsonObject{{"chat_id", number}});
    const QJsonObject fullPage{{"list", rows}};

    // One page is prepared, so the request for the next one reaches the server's own list, which
    // adds nothing and ends the listing normally.
    server.faults().answerWith("/chat/list", fullPage);
    const auto whole = call(chats().getChatList()).data.value();
    EXPECT_EQ(whole.chats.size(), 100);
    EXPECT_FALSE(whole.isPartial);

    // Two full pages are followed by a failing third. Both pages hold ids 0 to 99, and the 200
    // chats show that pages are joined without merging equal ids.
    server.faults().answerWith("/chat/list", fullPage, 2);
    server.faults().failWith("/chat/list", 500, 2);
    const auto partial = call(chats().getChatList()).data.value();
    EXPECT_EQ(partial.chats.size(), 200);
    EXPECT_TRUE(partial.isPartial);
    // The second prepared failure hits the first page of this call. With no rows to keep, the
    // server's 500 is returned instead of a partial list.
    EXPECT_EQ(call(chats().getChatList()).code, 500);
}

TEST_F(ChatServiceTest, ActsOnSingleMessages)
{
    // The id contains a space and an ampersand, so a call that puts it into a URL must escape it
    // to reach this message.
    const auto theirs = bob.sendText(chatId, "theirs", {{"msg_id", "a b&c"}})["msg_id"].toString();
    const auto mine = sendText("mine").data.value().msgId;

    call(messages().addReaction(chatId, theirs, "👍"));
    call(messages().addReaction(chatId, theirs, "🎉"));
    call(messages().removeReaction(chatId, theirs, "👍"));
    // Newest first, Bob's message comes last, as it was sent before Alice's.
    EXPECT_THAT(call(messages().getMessages(chatId)).data->last().reactions,
                ElementsAre(Field(&ReactionInfo::emoji, "🎉")));
    EXPECT_EQ(lastEvent("bob", "reaction")["action"].string(), "remove");

    call(messages().pinMessage(chatId, theirs));
    EXPECT_EQ(
        call(messages().getPinnedMessage(chatId)).data["items"].items().value(0)["message_text"].string(),
        "theirs");
    call(messages().unpinMessage(chatId, theirs));
    EXPECT_THAT(server.chat(chatId).pinnedMsgIds, IsEmpty());

    EXPECT_EQ(call(messages().forwardMessage(chatId, theirs, server.as("alice").chatWith("carol")))
                  .data.value()
                  .content.text,
              "theirs");
    // Editing and revoking are refused on someone else's message, though pinning, reacting and
    // forwarding were allowed.
    EXPECT_EQ(call(messages().editMessage({chatId, theirs, "forged"})).code, 403);
    EXPECT_EQ(call(messages().revokeMessage(chatId, theirs)).code, 403);
    EXPECT_TRUE(call(messages().revokeMessage(chatId, mine)).isSuccess());
    // Alice's message was the second in the chat, hence number 2.
    EXPECT_EQ(lastEvent("bob", "message_revoked")["msg_seq"].integer(), 2);

    call(messages().deleteMessage(chatId, theirs));
    // Deleting takes Bob's message out of Alice's history alone. Her own revoked message stays as
    // an entry marked revoked, and Bob still sees his text.
    EXPECT_THAT(call(messages().getMessages(chatId)).data.value(),
                ElementsAre(Field(&Message::isRevoked, true)));
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("theirs"));
}

TEST_F(ChatServiceTest, RunsAGroup)
{
    const auto group = call(chats().createChat({.type = ChatType::group,
                                                .name = "Hike",
                                                .memberIds = QStringList{bob.id()},
                                                .isPublic = true}))
                           .data.value()
                           .uuid;
    // With approval switched on, Carol's join below becomes a request instead of making her a
    // member.
    EXPECT_TRUE(call(chats().updateChat(group, {.joinApproval = true})).data.value().joinApproval);

    server.as("carol").post("/chat/" + group + "/join");
    const auto requests = call(members().getJoinRequests(group)).data.value();
    ASSERT_THAT(requests, ElementsAre(Field(&JoinRequest::nickname, "Carol")));
    // Bob is an ordinary member and may not decide on requests; the same request is still open for
    // Alice afterwards.
    EXPECT_EQ(bob.post("/chat/" + group + "/join-requests/" + requests[0].id + "/review", {{"approve", true}})
                  .code(),
              403);
    call(members().reviewJoinRequest(group, requests[0].id, true));
    EXPECT_EQ(lastEvent("carol", "join_approved")["chat_id"].string(), group);
    EXPECT_THAT(call(members().searchMembers(group, "car")).data.value(), SizeIs(1));

    call(members().muteMember(group, bob.id(), 60));
    EXPECT_TRUE(call(members().getMuteStatus(group, bob.id())).data.value().muteEndTime.isValid());
    call(members().unmuteMember(group, bob.id()));
    EXPECT_FALSE(call(members().getMuteStatus(group, bob.id())).data.value().isMuted);
    call(members().removeMember(group, server.userId("carol")));
    call(members().setMyGroupNickname(group, "Guide"));
    call(messages().sendGroupBuzz(group));
    EXPECT_TRUE(lastEvent("bob", "new_message")["message"]["group_buzz"].isTrue());

    // Ownership has to move before Alice leaves, so that the group is left with Bob as its owner.
    call(members().transferOwner(group, bob.id()));
    // Two members remain, because Carol was removed above.
    EXPECT_THAT(call(members().getMembers(group)).data.value(),
                AllOf(SizeIs(2), Contains(AllOf(Field(&ChatMember::userId, bob.id()),
                                                Field(&ChatMember::role, ChatRole::owner)))));
    EXPECT_EQ(call(chats().getChat(group)).data.value().myGroupNickname, "Guide");
    call(chats().leaveChat(group));
    EXPECT_THAT(server.chat(group).memberIds(), ElementsAre(bob.id()));
    // Approval is still on, and it applies to the former owner as well: the join succeeds but
    // leaves Alice waiting.
    EXPECT_TRUE(call(chats().joinChat(group)).data["requires_approval"].isTrue());
}

TEST_F(ChatServiceTest, KeepsAGroupsAnnouncements)
{
    const auto group = server.as("alice").createGroup("Hike", {"bob"});
    call(chats().createAnnouncement(group, "first"));
    call(chats().createAnnouncement(group, "second"));
    EXPECT_EQ(bob.post("/chat/" + group + "/announcements", {{"content", "mine"}}).code(), 403);

    // The limit of 1 cuts the list to the newest announcement, while total still counts both.
    const auto latest = call(chats().getAnnouncements(group, 1)).data.value();
    ASSERT_THAT(latest.list, ElementsAre(Field(&AnnouncementItem::content, "second")));
    EXPECT_EQ(latest.total, 2);

    call(chats().updateAnnouncement(group, latest.list[0].id, "changed"));
    EXPECT_EQ(lastEvent("bob", "chat_announcement_updated")["content"].string(), "changed");
    call(chats().deleteAnnouncement(group, latest.list[0].id));
    EXPECT_THAT(call(chats().getAnnouncements(group, 20)).data->list,
                ElementsAre(Field(&AnnouncementItem::content, "first")));
}

TEST_F(ChatServiceTest, FindsTextsAndSharedItems)
{
    // Sent first, the link has number 1, and the 21 pictures after it have 2 to 22.
    const auto link = bobWrites("C++ at www.a.example");
    for (int number = 0; number < 21; ++number)
        bob.sendText(
            chatId, {},
            {{"type", 2}, {"content", QJsonObject{{"media", QJsonObject{{"url", "/uploads/a.jpg"}}}}}});

    // The search ignores case, and the plus signs have to arrive intact.
    EXPECT_THAT(call(messages().searchMessages(chatId, "c++ at")).data.value().list,
                ElementsAre(Field(&SearchMessageItem::id, link)));
    EXPECT_EQ(call(media().getChatMediaCounts(chatId)).data, (ChatMediaCounts{.media = 21, .link = 1}));
    // The last argument is the page: the first takes 20 of the 21 pictures and leaves one for the
    // second.
    EXPECT_THAT(call(media().getChatMedia(chatId, SharedKind::media, 2)).data.value().list, SizeIs(1));

    // Going forward from 1, the window holds 20 pictures, numbers 2 to 21, and next is the last of
    // them.
    const auto window = call(media().mediaWindow(chatId, 1, true)).data.value();
    EXPECT_EQ(window.next, 21);
    // Going back from 4 gives the nearest first and stops at 2, since number 1 is a link and not a
    // picture.
    EXPECT_THAT(sequenceOf(call(media().mediaWindow(chatId, 4, false)).data.value().messages),
                ElementsAre(3, 2));
    // An answer without next is refused, as the caller could not tell where to go on.
    server.faults().answerWith("/message/media/window", QJsonObject{{"messages", QJsonArray()}});
    EXPECT_EQ(call(media().mediaWindow(chatId, 1, true)).code, -1);
}

TEST_F(ChatServiceTest, ChangesTheUsersOwnViewOfAChat)
{
    sendText("hello");
    // Each toggle returns the state it has led to, not the one before.
    EXPECT_EQ(call(chats().toggleMuteChat(chatId)).data, true);
    EXPECT_EQ(call(chats().togglePin(chatId)).data, true);
    EXPECT_EQ(call(chats().toggleUnread(chatId)).data, 1);
    // The state must be a real boolean; the string "true" fails the call rather than being read as
    // pinned.
    server.faults().answerWith("/chat/*", QJsonObject{{"is_pinned", "true"}});
    EXPECT_EQ(call(chats().togglePin(chatId)).code, -1);

    // Clearing for oneself leaves Bob's copy alone; clearing for both, further down, removes that
    // too.
    call(chats().clearChatHistory(chatId));
    EXPECT_THAT(historyTexts(), IsEmpty());
    EXPECT_THAT(server.textsSeenBy("bob"), SizeIs(1));
    call(chats().clearChatHistoryForBoth(chatId));
    EXPECT_THAT(server.textsSeenBy("bob"), IsEmpty());

    call(chats().hideChat(chatId));
    EXPECT_TRUE(call(chats().ensureSelfChat()).hasData());
    // The chat with Bob is hidden by now, so the self chat just created is the whole list.
    EXPECT_THAT(call(chats().getChatList()).data.value().chats, ElementsAre(Field(&UserChat::isSelf, true)));
}

} // namespace
} // namespace jorvex
