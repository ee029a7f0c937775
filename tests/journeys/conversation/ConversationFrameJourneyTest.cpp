/*
 * Drives the chat page of a signed-in client against the test server: its banners, mutes, joining
 * and leaving, the info sheet, reports, search and clearing. Each test first builds its chats on
 * the server through actors, then signs alice in and works the interface. Later changes by bob go
 * straight to the server and have to reach the open page. Outcomes are checked on the screen and,
 * where the screen alone could mislead, in the server's own state or its request log.
 */
#include "domain/chat/list/ChatListNotifier.h"
#include "shared/appearance/ChatBackground.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

class ConversationFrame : public Journey {
protected:
    // Takes an id instead of a name, so it also reaches chats that alice has not joined. The page
    // is pushed on top of the current one, which leaves something for the back button to return
    // to.
    void openAsPage(const QString& chatId, const QString& type)
    {
        router().push(makeAddress({"chat", chatId}, {{"type", type}}));
        item("ChatDetailPage");
    }

    Actor bob = server.as("bob");
};

TEST_F(ConversationFrame, AGroupShowsItsPinsItsAnnouncementAndItsMeeting)
{
    const auto chatId = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    const QString path = "/chat/" + chatId;
    // Bob writes each text and alice pins it. The order matters: the strip shows the text pinned
    // last.
    for (const auto* text : {"Tickets are booked", "Meet at the north gate"})
        server.as("alice").post(path + "/pin-message",
                                {{"message_id", bob.sendText(chatId, text)["msg_id"]}});
    server.as("alice").post(path + "/announcements", {{"content", "Bring water.\nThe hut is closed."}});
    const auto meetingId = devserver::startMeeting(server.backend(), chatId, bob.id(), "Route planning").id;
    // Signing in after the pins, the announcement and the meeting exist means that the banners
    // must come from what the client loads, not from live events.
    signIn("alice");
    chatBackgroundProvider().setGradient(1);
    openChat("Hikers");

    item("topBar > 3 Members");
    item("pinnedStrip > Meet at the north gate");
    item("meetingBanner > Host: Bob");
    screenshots("group-banners");

    click("pinnedStrip");
    item("Pinned messages (2)");
    screenshots("pinned-list");
    click("Unpin message");
    // Two messages were pinned, so unpinning one leaves a count of 1.
    item("pinnedStrip > 1");

    click("announcementBar");
    item("Bring water.\nThe hut is closed.");
    screenshots("announcement");
    press(Qt::Key_Escape);
    click("announcementBar > Close");
    waitUntilGone("announcementBar");

    const QJsonObject invitation{
        {"meeting_id", meetingId}, {"chat_id", chatId}, {"inviter_name", "Bob"}, {"meeting_type", "voice"}};
    // The same invitation arrives in two shapes, with its fields at the top level and nested under
    // "data". Both must be understood, yet together raise a single prompt.
    server.push("alice", "meeting_invite", invitation);
    server.push("alice", "meeting_invite", {{"data", invitation}});
    // Sent after the invitations, so that waiting for the typing mark gives both of them time to
    // arrive before the prompts are counted.
    bob.sendFrame("typing", {{"chat_id", chatId}, {"action", "start"}});
    item("topBar > Bob typing...");
    EXPECT_THAT(findAll("MeetingInvitePrompt"), SizeIs(1));
    item("Bob invited you to join the voice group meeting");
    screenshots("meeting-invitation");
    click("MeetingInvitePrompt > Join");
    // Compares the path alone, so a query in the address does not matter.
    EXPECT_EVENTUALLY(Address(router().location()).path, "/meeting/" + meetingId);
}

TEST_F(ConversationFrame, AMutedMemberSeesWhyAndKeepsTheDraft)
{
    const auto chatId = bob.createGroup("Bakers", {"alice"});
    const QString path = "/chat/" + chatId;
    // The duration is in minutes: 150 of them are two and a half hours, which the notice rounds
    // down to 2.
    const QJsonObject alice{{"user_id", server.userId("alice")}, {"duration", 150}};
    bob.post(path + "/pin-message", {{"message_id", bob.sendText(chatId, "Rye on Fridays")["msg_id"]}});
    signIn("alice");
    openChat("Bakers");
    // Typed before the mute takes the composer away; the same text has to be back once both bans
    // are lifted.
    fill("composerInput", "Just one more thing");

    bob.post(path + "/mute", alice);
    item("You have been muted. 2 hour(s) remaining");
    EXPECT_FALSE(shows("composerInput"));
    screenshots("muted");
    // Alice's own mute is still in force here, so the notice for the whole group must take
    // precedence over it.
    bob.put(path, {{"can_send_message", false}});
    item("Group is muted for all members");

    bob.post(path + "/unmute", alice);
    // Lifts the ban on writing and forbids links in one change, so the composer returns while a
    // link is still refused.
    bob.put(path, {{"can_send_message", true}, {"can_send_links", false}});
    EXPECT_EVENTUALLY(textOf("composerInput"), "Just one more thing");
    fill("composerInput", "https://bread.example");
    press(Qt::Key_Return);
    item("topToast > Members cannot send links in this group.");
    screenshot("toast");
    // It comes down below the pinned message, which stays readable.
    EXPECT_EVENTUALLY(rectOf("topToast").top() >= rectOf("pinnedStrip").bottom(), true);
}

TEST_F(ConversationFrame, AnOutsiderJoinsAChannelAndUnsubscribesAndWaitsAtAGroupsDoor)
{
    const auto channelId = bob.createChannel("Bread News", {"carol"});
    const auto groupId = bob.createGroup("Bakers", {"carol"});
    // Both chats are open to the public, but only the group asks for approval: joining it leaves
    // alice waiting, while the channel lets her in at once.
    server.chat(channelId).isPublic = server.chat(groupId).isPublic = server.chat(groupId).joinApproval =
        true;
    bob.sendText(channelId, "Rye is back");
    // Gives alice one unread message elsewhere, which is the 1 that the back button shows on the
    // group's page.
    bob.sendText(bob.chatWith("alice"), "Have a look");
    signIn("alice");

    openAsPage(groupId, "group");
    click("Join Group");
    item("Request submitted, waiting for approval");
    item("back > 1");
    screenshots("waiting");
    click("back");

    openAsPage(channelId, "channel");
    item("Join Channel");
    screenshots("join");
    click("Join Channel");
    item("Only admins can post");
    // Bob and carol were there before, and alice is the third.
    item("3 Subscribers");
    item("ChatDetailPage > Rye is back");

    click("chatMore");
    item("Unsubscribe");
    EXPECT_FALSE(shows("Manage Channel"));
    screenshot("channel-menu");
    click("Unsubscribe");
    item("Unsubscribe from \"Bread News\"?");
    // The first click chose the menu's entry; this one confirms in the dialog, which uses the same
    // label.
    click("Unsubscribe");
    EXPECT_EVENTUALLY(router().location(), "/home");
    // Reaching the home page would not prove that she left, so the server's member list is asked
    // as well.
    EXPECT_EQ(server.chat(channelId).findMember(server.userId("alice")), nullptr);
}

TEST_F(ConversationFrame, AChannelsMenuOffersToUnsubscribeToAllButItsOwner)
{
    const auto own = server.as("alice").createChannel("Alice's notes", {"bob"});
    const auto managed = bob.createChannel("Bread News", {"alice"});
    // Alice owns one channel and is an admin in the other. Both roles may manage, but only the
    // admin may also unsubscribe.
    server.chat(managed).member(server.userId("alice")).role = devserver::Role::admin;
    signIn("alice");

    openChat("Alice's notes");
    item("topBar > 2 Subscribers");
    click("chatMore");
    item("Manage Channel");
    EXPECT_FALSE(shows("Unsubscribe"));
    screenshot("own-channel-menu");
    press(Qt::Key_Escape);
    // What the menu would have offered, the server refuses.
    EXPECT_EQ(server.as("alice").post("/chat/" + own + "/leave").code(), 400);

    openChat("Bread News");
    item("topBar > 2 Subscribers");
    click("chatMore");
    item("Manage Channel");
    item("Unsubscribe");
}

TEST_F(ConversationFrame, TheInfoSheetRenamesPinsMutesAndReports)
{
    const auto chatId = bob.chatWith("alice");
    bob.sendText(chatId, "Morning!");
    server.backend().state<devserver::Contacts>().befriend(bob.id(), server.userId("alice"));
    signIn("alice");
    openChat("Bob");

    click("chatMore");
    // Its last rows lie below the dialog's edge, and its scroll bar says so before anything moves.
    item("ConversationInfoPage > Remark");
    EXPECT_TRUE(shows("ConversationInfoPage > scrollThumb"));
    click("Remark");
    type("Baker Bob");
    press(Qt::Key_Return);
    item("topBar > Baker Bob");
    click("Pin chat");
    click("Mute notifications");
    // A reference to the server's own record, so the repeated check below sees the switches change
    // as the requests arrive.
    const auto& alice = server.chat(chatId).member(server.userId("alice"));
    EXPECT_EVENTUALLY(alice.pinned && alice.notificationsOff, true);
    EXPECT_EQ(chatListProvider().find(chatId)->name, "Baker Bob");
    screenshots("info-sheet");

    wheel("Pin chat", -5);
    click("Report");
    // Submitted without a reason. The request count checked further down shows that this attempt
    // never reached the server.
    click("Submit");
    item("Please select a report reason");
    click("Spam");
    // The spaces around the text must be gone from the request.
    fill("reportDetails", "  Too much bread ");
    screenshots("report");
    click("Submit");
    item("Report submitted. We will review it as soon as possible.");
    const QJsonObject sent{{"target_id", bob.id()},
                           {"target_type", "user"},
                           {"reason", "spam"},
                           {"description", "Too much bread"}};
    // Stops the test unless exactly one report went out, since first() below needs an entry to
    // read.
    ASSERT_EQ(server.requestCount("POST /report"), 1);
    EXPECT_EQ(server.requests("POST /report").first().json(), sent);

    // A second report of the same person is turned down even with another reason, and the page
    // stays open.
    click("Report");
    click("Other");
    click("Submit");
    item("You have already reported this content. Please wait for review.");
    EXPECT_TRUE(shows("ReportPage"));
}

TEST_F(ConversationFrame, ASearchSaysWhenItFailedAndItsHitIsShownInTheConversation)
{
    const auto chatId = bob.chatWith("alice");
    bob.sendText(chatId, "The sourdough needs another night");
    // Eighty later messages put the hit far above the end of the chat, so showing it at last takes
    // a real jump.
    for (int number = 1; number <= 80; ++number)
        bob.sendText(chatId, QString("Filler %1").arg(number));
    signIn("alice");
    openChat("Bob");
    click("chatMore");
    wheel("Pin chat", -5);
    click("ConversationInfoPage > Search");
    item("Enter keywords to search messages");

    // Fails every search until the faults are cleared. A failed search must not pass for one
    // without hits.
    server.faults().failWith("GET /chat/" + chatId + "/search", 404, devserver::Faults::always);
    // Found inside "sourdough", so the search matches parts of words. With the "x" added below it
    // finds nothing, and Backspace brings the hit back.
    type("dough");
    item("Load failed");
    EXPECT_FALSE(shows("No matching messages found"));
    server.faults().clear();
    click("Retry");
    item("messageHits > The sourdough needs another night");
    screenshots("search");

    type("x");
    item("No matching messages found");
    press(Qt::Key_Backspace);
    click("messageHits > The sourdough needs another night");
    item("ChatDetailPage > The sourdough needs another night");
}

TEST_F(ConversationFrame, TheSelfChatsHistoryIsClearedAfterAConfirmation)
{
    const auto alice = server.as("alice");
    // Alice is both sides of this direct chat, so the sheet has nobody to report and no members to
    // add.
    const auto chatId = server.backend().chats().direct(alice.id(), alice.id()).uuid;
    alice.sendText(chatId, "Buy flour");
    signIn("alice");
    openAsPage(chatId, "private");
    item("ChatDetailPage > Buy flour");

    click("chatMore");
    item("Clear chat history");
    EXPECT_THAT(texts("ConversationInfoPage"), AllOf(Not(Contains("Report")), Not(Contains("Add Members"))));
    click("Clear chat history");
    click("Clear");
    item("Chat history cleared");
    EXPECT_FALSE(shows("ChatDetailPage > Buy flour"));
    // The server must have cleared the history too; otherwise it could come back with the next
    // load.
    EXPECT_THAT(server.textsSeenBy("alice", chatId), IsEmpty());
}

} // namespace
} // namespace jorvex
