/*
 * Checks what a block between two users stops, whichever of them set it. Blocks are placed in the
 * server's state or made on the profile page, then the tests try friend requests and messages
 * across them. They look at both ends: the reason shown to the user, and the server's contacts,
 * requests and inboxes, which must stay as they were.
 */
#include "domain/chat/list/ChatListNotifier.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Blocks.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {
namespace {

class Blocking : public Journey {
protected:
    // Writes to the server's state without a request from any client. The order matters: the
    // blocker comes first.
    void block(const QString& blocker, const QString& blocked)
    {
        server.backend().state<devserver::Blocks>().block(server.userId(blocker), server.userId(blocked));
    }

    void openProfile(const QString& username)
    {
        router().push(makeAddress({"user", server.userId(username)}, {{"name", username}}));
        item("UserProfilePage > Contact details");
    }

    bool areFriends(const QString& one, const QString& other)
    {
        return server.backend().state<devserver::Contacts>().has(server.userId(one), server.userId(other));
    }
};

TEST_F(Blocking, NoFriendRequestCrossesABlockFromEitherSide)
{
    // Carol asked before Alice blocked her; Bob blocks Alice.
    accepted(
        server.as("carol").post("/contact/add", {{"user_id", server.userId("alice")}, {"message", "Hi"}}));
    block("bob", "alice");
    signIn("alice");

    openProfile("carol");
    click("profileMore");
    click("Block User");
    click("MobileActionSheet > Block User");
    item("Blocked");
    EXPECT_FALSE(item("addFriend").isEnabled());
    click("profileMore");
    item("Unblock User");
    EXPECT_FALSE(shows("Add Contact"));
    press(Qt::Key_Escape);
    waitUntilGone("Unblock User");

    router().navigator()->popToRoot();
    click("rail > Contacts");
    click("contactsNewFriends");
    item("friendRequests > Hi");
    click("acceptRequest");
    item("messageBar > Unblock this user first");
    // Alice's own block is known to her client, which refuses by itself and sends no decision.
    EXPECT_EQ(server.requestCount("POST /contact/requests/decision"), 0);

    // Bob's block is his own; only the server knows of it, and says why.
    openProfile("bob");
    click("addFriend");
    type("Hello Bob");
    click("Send");
    item("messageBar > This user has blocked you and cannot be added as a friend");
    screenshots("friend-request-blocked");
    EXPECT_FALSE(areFriends("alice", "bob") || areFriends("alice", "carol"));
    // The refused request must not wait in Bob's list either.
    EXPECT_TRUE(server.as("bob").get("/contact/requests").data().toArray().isEmpty());
}

TEST_F(Blocking, WritingToSomeoneWhoBlocksYouFailsWithTheReasonAndMovesNoInboxRow)
{
    const auto alicesChat = server.as("alice").chatWith("bob");
    server.as("alice").sendText(alicesChat, "Yesterday's news");
    // Dated back a day so that Carol's chat stands first. If the failed message counted as
    // activity, Alice's row would move above it.
    server.chat(alicesChat).messages.back().createdAt = Clock::now().addDays(-1);
    const auto carolsChat = server.as("carol").chatWith("bob");
    server.as("carol").sendText(carolsChat, "Today's news");
    block("alice", "bob");
    // Taken before Bob writes, to be compared with her inbox afterwards.
    const auto alicesInbox = server.as("alice").get("/chat/list").data();

    signIn("bob");
    openChat("Alice");
    send("Are you there?");
    item("messageBar > This user has blocked you. The message was not sent.");
    item("ChatDetailPage > Are you there?");
    item("status-failed");
    // The text has left the composer although sending failed; it stays in the chat, marked as
    // failed.
    EXPECT_EQ(item("composerInput").property("text").toString(), "");
    screenshots("send-refused-by-block");

    const auto rows = [&] {
        QStringList shown;
        for (const auto& chat : chatListProvider().allChats())
            shown.append(chat->name + ": " + chat->lastMessage);
        return shown;
    };
    EXPECT_EVENTUALLY(rows(), ElementsAre("Carol: Today's news", "Alice: Yesterday's news"));
    EXPECT_EQ(server.as("alice").get("/chat/list").data(), alicesInbox);
    // Bob's typing must not reach Alice either.
    EXPECT_THAT(server.eventsFor("alice", "typing"), IsEmpty());
}

} // namespace
} // namespace jorvex
