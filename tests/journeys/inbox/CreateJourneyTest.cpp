/*
 * Creates groups and channels, and opens a private chat, from the inbox and from the page for new
 * groups. The fixture supplies Alice with her friends Bob and Carol. Each test fills in a form as
 * a user would and then compares the open chat with the server's record of it.
 */
#include "InboxJourney.h"
#include "support/files/ScriptedFileChooser.h"

namespace jorvex {
namespace {

using CreateJourney = InboxJourney;

TEST_F(CreateJourney, AGroupIsCreatedThatBobThenSees)
{
    openInbox();
    click("createMenu");
    item("QuickActionsMenu");
    screenshot("create-menu");
    click("Create group");
    // The spaces around the name must be trimmed: the server is expected to hold "Bakers" further
    // down.
    fill("draftName", "  Bakers ");
    // A name alone is not enough; the button stays disabled while nobody has been chosen.
    EXPECT_FALSE(item("create").isEnabled());
    // The strip of the chosen appears without moving the rows under the pointer.
    const auto bobBefore = rectOf("people > Bob");
    click("people > Carol");
    item("chosenPeople > Carol");
    EXPECT_EQ(rectOf("people > Bob"), bobBefore);
    click("people > Bob");
    click("Require join approval");
    screenshots("create-group");
    // Choosing Carol and dropping her again leaves Bob as the only guest, which is why her chat
    // list must not hold the group.
    click("chosenPeople > Carol");
    fill("Search Friends", "nobody");
    item("No matching friends found");

    // Only the first attempt is refused. The second click succeeds without anything being typed
    // again, so the sheet has to keep its draft after a failure.
    server.faults().answerWith("POST /chat/create", devserver::Response::envelope(500, "busy"));
    click("create");
    item("Failed to create group");
    click("create");
    waitUntilGone("CreateGroupSheet");

    item("inbox > Bakers");
    const auto& group = server.chat(openChatId());
    EXPECT_EQ(group.name, "Bakers");
    EXPECT_TRUE(group.joinApproval);
    EXPECT_THAT(bob.get("/chat/list").body.toStdString(), HasSubstr("Bakers"));
    EXPECT_THAT(carol.get("/chat/list").body.toStdString(), Not(HasSubstr("Bakers")));
}

TEST_F(CreateJourney, ThePageTakesTwoStepsAndStartsWithThePartner)
{
    openInbox();
    // The address names Bob as already chosen, so the first step can be confirmed at once.
    router().push(makeAddress({"create-group"}, {{"member", server.userId("bob")}}));
    EXPECT_EVENTUALLY(item("Confirm").isEnabled(), true);
    screenshots("create-group-members");
    click("Confirm");
    item("draftName");
    // Escape returns to the choice of members, and Bob is still chosen when Carol is added.
    press(Qt::Key_Escape);
    click("people > Carol");
    click("Confirm");
    item("Bob、Carol");
    type("Trio");
    screenshots("create-group-details");
    click("create");
    item("inbox > Trio");
    // Alice, who creates the group, counts beside Bob and Carol.
    EXPECT_EQ(server.chat(openChatId()).members.size(), 3);
}

TEST_F(CreateJourney, AChannelIsFinishedEvenIfItsSheetCloses)
{
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(scratchPath("photo.png")));
    // The scripted chooser stands in for the system's file dialog and hands over the picture just
    // saved.
    ScriptedFileChooser::install().files = {scratchPath("photo.png")};
    openInbox();
    chooseFromCreateMenu({"New channel"});
    click("draftAvatar");
    click("AvatarCropDialog > Save");
    waitUntilGone("AvatarCropDialog");
    fill("draftName", "Diary");
    click("Private Channel");
    screenshots("create-channel");
    // Holding the upload keeps the creation unfinished, so that the sheet can be closed in the
    // middle of it.
    server.faults().hold("POST /upload/avatar");
    click("create");
    // The sheet may be closed only once the upload is under way; closing it sooner would test
    // giving up a draft instead.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    press(Qt::Key_Escape);
    waitUntilGone("CreateChannelSheet");
    server.faults().release();

    item("inbox > Diary");
    // The channel is finished but not opened, since its sheet was closed before it was ready.
    EXPECT_EQ(openChatId(), "");
    openChat("Diary");
    EXPECT_FALSE(server.chat(openChatId()).isPublic);
    EXPECT_NE(server.chat(openChatId()).avatar, "");
}

TEST_F(CreateJourney, AnEmptyInboxStartsAPrivateChat)
{
    // Hiding both chats empties the inbox while the friendships remain, so there are still people
    // to choose from.
    aliceIn(bobChat).hidden = aliceIn(carolChat).hidden = true;
    signIn("alice");
    item("Start a new chat");
    screenshots("inbox-empty");
    click("Start a new chat");
    item("people > Bob");
    screenshots("new-chat");
    type("CAR");
    waitUntilGone("people > Bob");
    click("people > Carol");
    // The existing hidden chat is opened again under its old id, and no second one is made.
    EXPECT_EVENTUALLY(openChatId(), carolChat);
}

} // namespace
} // namespace jorvex
