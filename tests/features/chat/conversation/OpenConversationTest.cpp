/*
 * Opens a group as alice, lets bob or a delivered event change it, and checks what the open page
 * then shows: unread counts, write access, pins, the announcement and the meeting banner. Several
 * tests hold a request on the server, change the state meanwhile and then release the answer, to
 * show that a late reply does not undo newer news. In those, awaitHeld must come before the
 * change, or the request might not yet be under way when it happens.
 */
#include "features/chat/conversation/ConversationActivity.h"
#include "features/chat/conversation/banners/LatestAnnouncement.h"
#include "features/chat/conversation/banners/PinnedMessages.h"
#include "features/chat/conversation/meeting/GroupMeeting.h"
#include "support/live/LiveTest.h"
#include "support/server/Retries.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

/// Alice has Bob's group open.
class OpenConversation : public LiveTest {
protected:
    // The members below are built first, so the group exists before the chat list loads. A failed
    // wait throws because the ASSERT macros cannot be used in a constructor.
    OpenConversation()
    {
        await(chatListProvider().initialize());
        if (!waitUntil([&] { return context.chat() != nullptr; }))
            throw std::runtime_error("the chat never loaded");
    }

    // Sends one more message and returns the total unread count, not the increase. Successive
    // calls therefore build on each other until the chat is read.
    int unreadAfterBobWrites()
    {
        bob.sendText(chatId, "hello");
        receiveEvents();
        return chatListProvider().find(chatId)->unreadCount;
    }

    // The order of these members matters: each is initialised from those above it, and bob has to
    // create the group before its id can be used.
    Actor bob = server.as("bob");
    QString chatId = bob.createGroup("Hikers", {"alice", "carol"});
    QString path = "/chat/" + chatId;
    ConversationContext context{{chatId, ChatType::group}};
};

TEST_F(OpenConversation, MessagesCountAsReadOnlyWhileTheUserCanSeeThem)
{
    auto& lifecycle = appLifecycleProvider();
    // Held in an optional so that the page can be destroyed in the middle of the test, as when the
    // user leaves the chat.
    std::optional<ConversationActivity> page(std::in_place, context.messages(), chatListProvider(),
                                             lifecycle);
    await(page->open());
    EXPECT_EQ(unreadAfterBobWrites(), 0);

    lifecycle.setState(AppLifecycleState::inactive);
    EXPECT_EQ(unreadAfterBobWrites(), 1);
    page->setShown(false);
    // Taken before the app resumes, as the wait below needs the old token to compare with.
    const auto token = apiClientProvider().token();
    lifecycle.setState(AppLifecycleState::resumed);
    // Coming back renews the token, and the socket reconnects with the new one.
    ASSERT_EVENTUALLY(apiClientProvider().token(), Ne(token));
    // Bob's next message reaches the list through this socket, so it must be up before he writes.
    ASSERT_EVENTUALLY(webSocketServiceProvider().isConnected(), true);
    // The app is in front again but the page is hidden, and both are needed for reading: the count
    // goes from 1 to 2.
    EXPECT_EQ(unreadAfterBobWrites(), 2);

    page->setShown(true);
    const auto& alice = server.chat(chatId).member(server.userId("alice"));
    // Showing the page again has to tell the server too, not just clear the local count, so
    // alice's read position there must reach the last message.
    EXPECT_TRUE(passTimeUntil([&] { return alice.readSeq == server.chat(chatId).lastSeq(); }, 10ms));
    EXPECT_EVENTUALLY(chatListProvider().find(chatId)->unreadCount, 0);

    page.reset();
    // With the page gone the chat is no longer active, and the count starts again from the zero
    // reached above.
    EXPECT_EQ(unreadAfterBobWrites(), 1);
}

TEST_F(OpenConversation, APageThatCoversAnotherOfTheSameChatKeepsItActive)
{
    ConversationActivity below(context.messages(), chatListProvider(), appLifecycleProvider());
    await(below.open());

    ConversationActivity above(context.messages(), chatListProvider(), appLifecycleProvider());
    const auto opening = above.open();
    // The lower page is hidden while the upper one is still opening. Its leaving must not end the
    // activity that the upper page has taken over for the same chat.
    below.setShown(false);
    await(opening);
    EXPECT_EQ(unreadAfterBobWrites(), 0);
}

TEST_F(OpenConversation, AMuteCountsDownAndEndsByItself)
{
    bob.post(path + "/mute", {{"user_id", server.userId("alice")}, {"duration", 2}});
    EXPECT_EVENTUALLY(context.access().text, "You have been muted. 2 minute(s) remaining");
    // One second leaves 119, which is one whole minute. Two more minutes pass the end, and writing
    // is allowed again without any event from bob.
    Clock::advance(1s);
    EXPECT_EQ(context.access().text, "You have been muted. 1 minute(s) remaining");
    Clock::advance(2min);
    EXPECT_TRUE(context.canWrite());
}

TEST_F(OpenConversation, AMemberStaysOneWhenTheRecordCannotBeHad)
{
    const auto otherId = bob.createGroup("Bakers", {"alice"});
    // The row in the chat list is all that remains once the record fails, so it has to be there
    // first; the title and the right to write come from it.
    ASSERT_EVENTUALLY(chatListProvider().find(otherId), NotNull());
    server.faults().failWith("GET /chat/" + otherId, 404, devserver::Faults::always);
    const ConversationContext other({otherId, ChatType::group});
    ASSERT_EVENTUALLY(other.standing().isLoading, false);
    EXPECT_EQ(other.chat(), nullptr);
    EXPECT_TRUE(other.canWrite());
    EXPECT_EQ(other.title(), "Bakers");

    refuse("GET " + path, 404);
    // Here the record was loaded before. A reload that fails must not take away the role already
    // known.
    invalidateChatDetail(chatId);
    await(chatDetailProvider(chatId)->latest());
    EXPECT_EQ(context.myRole(), ChatRole::member);
}

TEST_F(OpenConversation, OnlyTheNewestLoadOfThePinsCounts)
{
    PinnedMessages pins(context, messageServiceProvider(), webSocketServiceProvider());
    const auto messageId = bob.sendText(chatId, "Meet at seven").value("msg_id");
    // The first load is caught before bob pins anything. His pin leads to a newer answer, and the
    // older one, released last, must not replace it.
    server.faults().hold("GET " + path + "/pin-message");
    const auto stale = pins.load();
    awaitHeld();

    bob.post(path + "/pin-message", {{"message_id", messageId}});
    ASSERT_EVENTUALLY(pins.firstLabel(), "Meet at seven");
    server.faults().release();
    await(stale);
    EXPECT_EQ(pins.firstLabel(), "Meet at seven");

    // Revoking the message also removes its pin, without a separate unpin.
    bob.post("/message/revoke", {{"chat_id", chatId}, {"msg_id", messageId}});
    EXPECT_EVENTUALLY(pins.entries()->count(), 0);
}

TEST_F(OpenConversation, ADismissedAnnouncementReturnsOnlyWithNews)
{
    bob.post(path + "/announcements", {{"content", "Bring\nwater"}});
    receiveEvents();
    LatestAnnouncement announcement(context, chatServiceProvider(), webSocketServiceProvider());
    await(announcement.load());
    EXPECT_EQ(announcement.line(), "Bring water");
    announcement.dismiss();
    // Loading the same text again does not bring it back, nor does an event for another chat or
    // one with empty content.
    await(announcement.load());
    deliver("chat_announcement", {{"chat_id", "another"}, {"content", "Elsewhere"}});
    deliver("chat_announcement", {{"chat_id", chatId}, {"content", ""}});
    EXPECT_FALSE(announcement.isShowing());

    server.faults().hold("GET " + path + "/announcements");
    const auto stale = announcement.load();
    awaitHeld();
    // The new text arrives while a load is held. It has to undo the dismissal and also outlast the
    // reply to that earlier load.
    deliver("chat_announcement_updated", {{"chat_id", chatId}, {"content", "Bring tea"}});
    server.faults().release();
    await(stale);
    EXPECT_TRUE(announcement.isShowing());
    EXPECT_EQ(announcement.line(), "Bring tea");

    deliver("chat_announcement_deleted", {{"chat_id", chatId}});
    EXPECT_FALSE(announcement.isShowing());
}

TEST_F(OpenConversation, AMeetingThatEndsDuringTheLookUpLeavesNoBanner)
{
    GroupMeeting meeting(context, meetingServiceProvider(), webSocketServiceProvider());
    // Kept as a reference so that the test can end this very meeting on the server later. The
    // blank title makes the banner use its general text.
    auto& running = devserver::startMeeting(server.backend(), chatId, bob.id(), " ");
    deliver("meeting_started");
    ASSERT_EVENTUALLY(meeting.isActive(), true);
    EXPECT_EQ(meeting.title(), "Group Meeting in Progress");

    server.faults().hold("GET /meeting/active");
    meeting.load();
    awaitHeld();
    running.active = false;
    // The end is announced while the look-up is still open, so the reply comes after the event and
    // must not raise the banner again.
    deliver("meeting_ended", {{"data", QJsonObject{{"chat_id", chatId}}}});
    server.faults().release();
    EXPECT_EVENTUALLY(meeting.isActive(), false);
}

} // namespace
} // namespace jorvex
