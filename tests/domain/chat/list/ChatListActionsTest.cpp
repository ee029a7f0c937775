/*
 * Runs the user's own chat actions against the fixture's server and checks what the rows show when
 * a request succeeds, is refused or overlaps another. Muting and marking as read change the row at
 * once and are undone on refusal, whereas pinning moves the row after the server agrees. A refusal
 * set up with refuse is spent by one request, so the same call repeated right after it goes
 * through. Failures reach the caller in different forms: hide and deleteChat return false, pinning
 * and group creation throw, and leave returns an error text.
 */
#include "ChatListFixture.h"

namespace jorvex {
namespace {

TEST_F(ChatListTest, ARefusedToggleUndoesOnlyItsOwnChange)
{

    // Five unread give the toggle something to clear and the undo something to give back.
    chats().rows().update(withBob, [](ChatItem& chat) { chat.unreadCount = 5; });
    const auto message = bob.sendText(hike, "meanwhile");
    receiveEvents();
    // The server refuses whatever an outsider asks.
    server.chat(withBob).members.removeIf([&](const auto& member) { return member.userId != bob.id(); });
    server.faults().hold("POST /chat/*", 2);
    const auto mute = chats().actions().toggleMute(withBob);
    const auto unread = chats().actions().toggleUnread(withBob);
    EXPECT_THAT(row(withBob), AllOf(Field(&ChatItem::isMuted, true), Field(&ChatItem::unreadCount, 0)));
    // Both requests must be waiting at the server before the event arrives, or an undo could run
    // first and the overlap would go untested.
    awaitHeld(2);

    deliver("new_message", {{"message", devserver::merged(message, {{"chat_id", withBob}})}});
    finish(mute);
    await(unread);
    // The count went from 5 to 0 with the toggle and to 1 with the new message; the undo adds the
    // 5 back, giving 6. Restoring the old value would give 5 and lose the message.
    EXPECT_THAT(row(withBob), AllOf(Field(&ChatItem::isMuted, false), Field(&ChatItem::unreadCount, 6),
                                    Field(&ChatItem::lastMessage, "meanwhile")));
}

TEST_F(ChatListTest, OverlappingMuteTogglesEndWhereTheServerDoes)
{
    refuse("/chat/" + hike + "/mute-chat", 400);
    const auto first = chats().actions().toggleMute(hike);
    await(chats().actions().toggleMute(hike));
    await(first);
    // One request is refused and the other succeeds, which leaves the server muted; the row has to
    // match that result, not the number of toggles.
    EXPECT_TRUE(server.chat(hike).member(server.userId("alice")).notificationsOff);
    EXPECT_TRUE(row(hike).isMuted);
}

TEST_F(ChatListTest, APinWaitsForTheServerAndNamesItsRefusals)
{
    const QString pin = "/chat/" + withBob + "/pin";
    refuse(pin, 4091);
    EXPECT_THROW(await(chats().actions().togglePin(withBob)), ConversationPinLimitException);
    // The limit is recognised by its own code or, under a plain 400, by the message text; a 400
    // without that text becomes the general error.
    refuse(pin, 400, "会话置顶数量已达上限(5)");
    EXPECT_THROW(await(chats().actions().togglePin(withBob)), ConversationPinLimitException);
    refuse(pin, 400);
    EXPECT_THAT([&] { await(chats().actions().togglePin(withBob)); },
                ThrowsMessage<ChatActionError>("Pin action failed"));
    EXPECT_THAT(names(), ElementsAre("Hike", "Bob"));

    server.clearLogs();
    const auto first = chats().actions().togglePin(withBob);
    // A second toggle while the first is under way sends nothing; another request could unpin the
    // chat again.
    await(chats().actions().togglePin(withBob));
    await(first);
    EXPECT_EQ(server.requestCount(pin), 1);
    EXPECT_THAT(names(), ElementsAre("Bob", "Hike"));
}

TEST_F(ChatListTest, DeletingWipesTheLocalHistoryWhileHidingKeepsIt)
{
    const auto& messages = messageRepositoryProvider();
    await(messages.putAll({{.id = "1", .chatId = withBob}, {.id = "2", .chatId = hike}}));
    refuse("/chat/" + hike + "/hide", 400);
    EXPECT_FALSE(await(chats().actions().hide(hike)));
    EXPECT_THAT(names(), SizeIs(2));
    EXPECT_TRUE(await(chats().actions().hide(hike)));
    EXPECT_TRUE(await(chats().actions().deleteChat(withBob)));

    EXPECT_THAT(await(messages.recent(withBob)), IsEmpty());
    EXPECT_THAT(await(messages.recent(hike)), SizeIs(1));
    // The reload shows that the server dropped both rows as well, not just the local list.
    await(chats().loader().loadFromServer(true));
    EXPECT_THAT(names(), IsEmpty());
}

TEST_F(ChatListTest, ADeletionThatTheServerRefusesSaysSoAndComesBack)
{
    refuse("/chat/" + withBob + "/hide", 400);
    EXPECT_FALSE(await(chats().actions().deleteChat(withBob)));
    // Unlike a refused hide, a refused deletion leaves the row gone locally until the next load
    // from the server restores it.
    EXPECT_THAT(names(), ElementsAre("Hike"));
    await(chats().loader().loadFromServer(true));
    EXPECT_THAT(names(), UnorderedElementsAre("Hike", "Bob"));
}

TEST_F(ChatListTest, CreatedConversationsAppearOnceAndRefusalsThrow)
{
    const auto channel = await(chats().joining().createChannel({}, "About", true, "News"));
    receiveEvents();
    EXPECT_THAT(names(), ElementsAre("News", "Hike", "Bob"));
    EXPECT_EQ(channel->type, ChatType::channel);
    EXPECT_TRUE(server.chat(channel->id).isPublic);

    refuse("/chat/create", 400);
    EXPECT_THAT([&] { await(chats().joining().createGroup({}, false, {}, "G")); },
                ThrowsMessage<ChatActionError>("Failed to create group"));
}

TEST_F(ChatListTest, APrivateChatIsReusedUnlessItStartsFromAGroup)
{
    EXPECT_EQ(await(chats().joining().createPrivateChat({}, bob.id(), "Bob"))->id, withBob);
    EXPECT_EQ(server.requestCount("/chat/create"), 0);
    refuse("/chat/create", 403);
    // Passing a group forces a request even though a chat with Bob exists, so the 403 comes
    // through as an empty result.
    EXPECT_FALSE(await(chats().joining().createPrivateChat({}, bob.id(), "Bob", hike)));

    const auto carol = await(chats().joining().createPrivateChat({}, server.userId("carol"), "Carol"));
    ASSERT_TRUE(carol);
    EXPECT_EQ(chats().latestPrivateChat(server.userId("carol"))->id, carol->id);
}

TEST_F(ChatListTest, JoiningListsTheChatUnderItsUuidUnlessApprovalIsNeeded)
{
    const auto club = bob.createGroup("Club", {"carol"});
    server.chat(club).isPublic = true;
    server.chat(club).joinApproval = true;
    const auto asked = await(chats().joining().join(club));
    EXPECT_TRUE(asked.success && asked.requiresApproval);
    EXPECT_EQ(asked.message, "Join request submitted. Please wait for approval.");
    EXPECT_FALSE(chats().find(club));

    server.chat(club).joinApproval = false;
    server.chat(club).joinRequests.clear();
    // With the list requests held, the new row has to come from the join itself, not from a
    // refresh.
    server.faults().hold("/chat/list", devserver::Faults::always);
    EXPECT_TRUE(await(chats().joining().join(club)).success);
    EXPECT_THAT(names(), ElementsAre("Club", "Hike", "Bob"));
    EXPECT_TRUE(chats().find(club));

    refuse("/chat/" + club + "/leave", 400);
    EXPECT_EQ(await(chats().joining().leave(club)).error, "Failed to leave chat");
    EXPECT_TRUE(await(chats().joining().leave(club)).success);
    EXPECT_FALSE(chats().find(club));
}

} // namespace
} // namespace jorvex
