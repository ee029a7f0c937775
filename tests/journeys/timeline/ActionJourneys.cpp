/*
 * Works through the message menu and the selection bar and compares what the client shows with
 * what the server holds for each member. Messages are mostly put on the server before enter()
 * opens the chat, and their texts or row names then serve as targets for choose() and click().
 * Server state is read after the client has shown the outcome, or by a check that waits, because a
 * click returns before its request is answered. The texts seen by Alice and by her partner are
 * read separately, which tells a deletion for one from a recall for both.
 */
#include "domain/chat/favorites/FavoriteMessageService.h"
#include "journeys/timeline/TimelineJourney.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

TEST_F(TimelineJourney, ReplyEditRecallAndPinShowOnBothSidesAndAfterARestart)
{
    says("bob", "Shall we walk on Sunday?");
    enter();

    choose("Shall we walk on Sunday?", "Reply");
    send("Yes, at nine");
    item(inList("quote > Shall we walk on Sunday?"));
    // Either mark will do, since delivery may replace "sent" between two polls. Both mean that the
    // server has the message, which the next line reads.
    ASSERT_EVENTUALLY(shows("status-sent") || shows("status-delivered"), true);
    EXPECT_EQ(server.chat(chatId).messages.back().replyTo["content"], "Shall we walk on Sunday?");

    // The menu that this opens stays open for the click on Edit below.
    EXPECT_THAT(menuOf(inList("Yes, at nine")),
                IsSupersetOf<QString>({"Copy", "Pin", "Forward", "Edit", "Recall"}));
    screenshots("message-menu");
    click("messageMenu > Edit");
    send("Yes, at ten");
    item(inList("Edited"));

    send("A slip of the pen");
    // The recall has to act on a message that Bob already has, and that the client no longer
    // counts as being sent.
    ASSERT_EVENTUALLY(server.textsSeenBy("bob"), Contains("A slip of the pen"));
    waitUntilGone("status-sending");
    choose("A slip of the pen", "Recall");
    item(inList("You revoked a message"));

    choose("Yes, at ten", "Pin");
    item("Message pinned");
    EXPECT_EVENTUALLY(server.eventsFor("bob", "message_pinned"), SizeIs(1));
    // The edit replaced "Yes, at nine" in its place, and the recalled text is gone for Bob too.
    EXPECT_THAT(server.textsSeenBy("bob"), ElementsAre("Shall we walk on Sunday?", "Yes, at ten"));

    restartClient();
    openChat("Bob");
    for (const auto* shown : {"Yes, at ten", "Edited", "quote", "You revoked a message"})
        item(inList(shown));
    // Asked last, when the other rows have loaded, so that an empty list cannot pass for a
    // recalled text.
    EXPECT_FALSE(shows(inList("A slip of the pen")));
}

TEST_F(TimelineJourney, CopiesFavouritesAndDeletesOnlyOnTheSecondClick)
{
    // Markup, an emoji, an entity and a line break: each would come out changed if the text were
    // copied as it is rendered.
    const QString source = "<b>bold</b> 😂 &amp;\nsecond line";
    says("bob", source);
    enter();

    choose(source, "Copy");
    EXPECT_EVENTUALLY(QGuiApplication::clipboard()->text(), source);
    choose(source, "Favorite");
    item("Added to favorites");
    EXPECT_THAT(favoriteMessageServiceProvider().loadFavorites(),
                ElementsAre(Field(&FavoriteMessageEntry::content, source)));

    // The first click only turns the entry into "Confirm Delete". Escape takes that back, so the
    // next Delete is a first click again and the request count stays at 0.
    choose(source, "Delete");
    item("Confirm Delete");
    press(Qt::Key_Escape);
    waitUntilGone("messageMenu");
    choose(source, "Delete");
    EXPECT_EQ(server.requestCount("POST /message/delete"), 0);
    click("Confirm Delete");
    item("No messages yet");
    // The deletion is Alice's own: Bob keeps his copy.
    EXPECT_THAT(server.textsSeenBy("alice"), IsEmpty());
    EXPECT_THAT(server.textsSeenBy("bob"), SizeIs(1));
}

TEST_F(TimelineJourney, ForwardsASelectionOldestFirstAndOnlyWhereItMayGo)
{
    const auto withCarol = server.as("carol").chatWith("alice");
    server.as("carol").sendText(withCarol, "Hello");
    server.as("bob").createChannel("Notices", {"alice"});
    const auto quiet = server.as("bob").createGroup("Quiet room", {"alice"});
    server.chat(quiet).canSendMessage = false;
    const auto first = says("bob", "one");
    const auto second = says("alice", "two");
    says("bob", "three");
    enter();

    // The message chosen here is selected from the start, so the order of picking is three, one,
    // two. Carol must still receive one, two, three.
    choose("three", "Select multiple");
    click(first + " > pick");
    click(second + " > pick");
    item("3 messages selected");
    screenshots("selection");

    click("selectionBar > Forward");
    item("Forward 3 messages to...");
    // The chat that the messages come from is not offered as a destination.
    EXPECT_FALSE(shows("destinationPicker > Bob"));
    item("destinationPicker > Carol");
    // A channel where only admins post is not offered once it is known.
    waitUntilGone("destinationPicker > Notices");
    screenshots("forward-picker");
    // A group's mute is known once it is chosen, and its refusal does not look like a forward.
    click("destinationPicker > Quiet room");
    item("topToast > This group is muted, so the message cannot be forwarded");
    item("topToast > refusalMark");
    EXPECT_FALSE(shows("topToast > doneMark"));
    screenshots("forward-refused");
    // The refusal closes the picker but keeps the selection, which the next click on the bar uses
    // again.
    waitUntilGone("destinationPicker");

    click("selectionBar > Forward");
    item("destinationPicker > Carol");
    // The refusal has taught the client about the mute, so the group is no longer offered.
    EXPECT_FALSE(shows("destinationPicker > Quiet room"));
    // Spaces around the words and upper case are ignored: " CAR " finds Carol.
    fill("media-forward-search", " CAR ");
    waitUntilGone("destinationPicker > Notices");
    click("destinationPicker > Carol");
    item("Forward 3 messages to “Carol”?");
    click("Confirm forwarding > Forward");
    item("Forwarded 3 messages to Carol");
    waitUntilGone("selectionBar");
    EXPECT_THAT(server.textsSeenBy("carol"), ElementsAre("Hello", "one", "two", "three"));

    // Set after the successful forward, so that only the next one is refused.
    server.faults().failWith("POST /message/send", 403);
    choose("one", "Forward");
    click("destinationPicker > Carol");
    click("Confirm forwarding > Forward");
    item("Forward failed");

    choose("one", "Select multiple");
    click(second + " > pick");
    click("selectionBar > Delete");
    click("Delete 2 messages > Delete");
    // The chat is named because Alice also sees the copies that she forwarded to Carol.
    EXPECT_EVENTUALLY(server.textsSeenBy("alice", chatId), ElementsAre("three"));
}

TEST_F(TimelineJourney, AForwardSearchThatFindsNoChatSaysSo)
{
    server.as("carol").sendText(server.as("carol").chatWith("alice"), "Hello");
    says("bob", "one");
    enter();

    choose("one", "Forward");
    // Carol has to be listed first, or her absence after the search would prove nothing.
    item("destinationPicker > Carol");
    fill("media-forward-search", "nobody here");
    waitUntilGone("destinationPicker > Carol");
    // Not a line of faint words in an empty pane, but the empty state of a search.
    item("destinationsEmpty > No matching chats");
    item("destinationsEmpty > emptyStateIcon");
    screenshots("forward-no-match");
    fill("media-forward-search", "car");
    item("destinationPicker > Carol");
    EXPECT_FALSE(shows("destinationsEmpty"));
}

TEST_F(TimelineJourney, AMessageThatAnAdminRecallsDoesNotReadAsItsAuthorsDoing)
{
    // Set before says(), which then writes to the group instead of the chat with Bob.
    chatId = server.as("bob").createGroup("Hikers", {"alice", "carol"});
    const auto own = says("alice", "Out of place");
    const auto other = says("carol", "Quite");
    enter("Hikers");

    item(other + " > senderHeading > Carol");
    EXPECT_THAT(menuOf(inList("Quite")),
                AllOf(Contains("Reply"), Not(Contains("Recall")), Not(Contains("Edit"))));
    press(Qt::Key_Escape);

    // Bob created the group and recalls as its admin, from outside the client. The row must not
    // say "You revoked a message", though Alice wrote it.
    accepted(server.as("bob").post("/message/revoke", {{"chat_id", chatId}, {"msg_id", idOf(own)}}));
    item(own + " > An admin revoked a message");
}

} // namespace
} // namespace jorvex
