/*
 * Checks a group's announcements for the owner and for a member, above all that a new text reaches
 * the open page, the group's profile and the bar in the conversation without a manual refresh.
 * Changes come through the page or straight from the server, as if from another device. Some tests
 * delay or hold an answer to choose whether the event or the answer arrives first. The fixture
 * either opens the page of a given group or has the app make the group itself.
 */
#include "core/router/DesktopSelection.h"
#include "core/services/socket/WebSocketService.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Contacts.h"

#include <QElapsedTimer>

namespace jorvex {
namespace {

class GroupAnnouncements : public Journey {
protected:
    void openAnnouncements(const QString& group)
    {
        // The page is reached through the profile, so that Escape leads back there and the
        // profile's own summary can be checked.
        router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
        click("groupAnnouncements");
        item("GroupAnnouncementsPage");
    }

    /// Alice makes a group with Bob in the app, which opens its conversation.
    QString createGroupInTheApp()
    {
        // Bob must be a contact before the sheet opens, since the group's people are picked from
        // the contacts.
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
        signIn("alice");
        click("createMenu");
        click("Create group");
        fill("draftName", "Hikers");
        click("people > Bob");
        click("create");
        waitUntilGone("CreateGroupSheet");
        // Read only after the sheet has gone: by then the new group's conversation is the selected
        // one and gives its id.
        return desktopSelectionProvider().chat().conversationId;
    }
};

} // namespace

TEST_F(GroupAnnouncements, TheOwnerPostsEditsAndDeletesAndTheProfileShowsTheLatest)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    signIn("alice");
    openAnnouncements(group);
    item("No announcements yet");
    click("announcementPostFirst");
    item("Post announcement");
    screenshots("announcement-editor");
    // The blanks at both ends are typed on purpose: the list and the server must hold the text
    // without them.
    type("  Meet at the trailhead at 8.  ");
    click("Publish");
    item("Announcement published");
    item("announcementList > Meet at the trailhead at 8.");
    EXPECT_EQ(server.as("bob").get("/chat/" + group + "/announcements").data()["list"][0]["content"],
              "Meet at the trailhead at 8.");

    // Another of the owner's devices posts: the open list follows the event.
    server.as("alice").post("/chat/" + group + "/announcements", {{"content", "Bring water."}});
    ASSERT_TRUE(whileTimeFlies([&] { return shows("announcementList > Bring water."); }));
    screenshots("group-announcements");

    // A burst of events costs one reload; another group's cost none.
    const auto reloads = [&] { return server.requestCount("GET /chat/" + group + "/announcements*"); };
    // The count so far, since opening the page and the earlier event have already read the list.
    // The trailing asterisk in the pattern also takes in requests with a query.
    const auto before = reloads();
    // The clock stands still while the events arrive, so that they count as one burst even on a
    // slow machine.
    Clock::freeze();
    const QObject listener;
    int heard = 0;
    webSocketServiceProvider().registerHandler("chat_announcement_updated", &listener,
                                               [&](const Json&) { ++heard; });
    for (int event = 0; event < 3; ++event)
        server.push("alice", "chat_announcement_updated", {{"chat_id", group}});
    server.push("alice", "chat_announcement_updated", {{"chat_id", "another"}});
    // Three events for this group and one for the other. Only when all four have been heard can
    // the number of reloads say anything about them.
    ASSERT_EVENTUALLY(heard, 4);
    ASSERT_TRUE(whileTimeFlies([&] { return reloads() > before; }));
    // One reload is allowed and has just been seen. Time then runs on for a while to show that no
    // second one follows.
    EXPECT_FALSE(whileTimeFlies([&] { return reloads() > before + 1; }, 100ms, 3s));

    // The newest announcement is first in the list, so this is the id of "Bring water."; the
    // page's buttons carry it in their names.
    const auto id = server.as("alice").get("/chat/" + group + "/announcements").data()["list"][0]["id"];
    click("announcementMore_" + QString::number(id.toInteger()));
    click("Edit");
    item("Edit announcement");
    // Selects the old text, so that typing replaces it instead of adding to it.
    press(Qt::Key_A, Qt::ControlModifier);
    type("Bring two litres of water.");
    click("Save");
    item("Announcement updated");
    item("announcementList > Bring two litres of water.");

    click("announcementMore_" + QString::number(id.toInteger()));
    click("Delete");
    item("Delete this announcement?");
    screenshots("announcement-delete");
    // The first "Delete" was the menu's entry; this one confirms the question.
    click("Delete");
    item("Announcement deleted");
    EXPECT_EVENTUALLY(shows("announcementList > Bring two litres of water."), testing::IsFalse());

    press(Qt::Key_Escape);
    // With the newest announcement gone, the profile falls back to the one posted before it.
    item("groupAnnouncements > Meet at the trailhead at 8.");
    screenshots("group-profile-announcement");
}

TEST_F(GroupAnnouncements, TheFirstAnnouncementOfAGroupJustMadeShowsWithoutARefresh)
{
    // Made in the app, so that the conversation is already open, with no announcement known, when
    // the first one is posted.
    const auto group = createGroupInTheApp();
    click("chatMore");
    click("groupAnnouncements");
    item("No announcements yet");
    // The event of the new announcement comes well before the answer to its post.
    server.faults().delay("POST /chat/" + group + "/announcements", 1500ms);
    click("announcementPostFirst");
    type("Meet at eight.");
    click("Publish");
    ASSERT_TRUE(whileTimeFlies([&] { return shows("Announcement published"); }));
    // Checked at once, without waiting: when the note of success shows, the list must already hold
    // the text and the empty notice must be gone.
    EXPECT_TRUE(shows("announcementList > Meet at eight."));
    EXPECT_FALSE(shows("No announcements yet"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(whileTimeFlies([&] { return shows("groupAnnouncements > Meet at eight."); }, 100ms, 5s));
    EXPECT_TRUE(shows("announcementBar > Meet at eight."));
    EXPECT_FALSE(shows("announcementsRefresh")) << "the page is closed";
}

TEST_F(GroupAnnouncements, AListReadBeforeThePostNeverAnswersAPageOpenedAfterIt)
{
    const auto group = createGroupInTheApp();
    click("chatMore");
    item("groupAnnouncements");
    // The server has read the list for the page, and its answer is slow to come, as on a busy server.
    server.faults().hold("GET /chat/" + group + "/announcements");
    click("groupAnnouncements");
    // Makes sure that the read has reached the server before the post, so the held answer is a
    // list without the announcement.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("announcementPost");
    type("Meet at eight.");
    click("Publish");
    item("Announcement published");
    // The conversation's bar learns of the announcement while the page's read is still held back.
    ASSERT_TRUE(whileTimeFlies([&] { return shows("announcementBar > Meet at eight."); }, 100ms, 5s));

    // Back, and in again while the first page's read is still out.
    press(Qt::Key_Escape);
    EXPECT_TRUE(whileTimeFlies([&] { return shows("groupAnnouncements > Meet at eight."); }, 100ms, 5s));
    click("groupAnnouncements");
    // The old, empty answer is let go only now, when a second page is open that must not take it
    // for its own.
    server.faults().release();
    EXPECT_TRUE(whileTimeFlies([&] { return shows("announcementList > Meet at eight."); }, 100ms, 5s));
    EXPECT_FALSE(shows("No announcements yet"));
    EXPECT_TRUE(shows("announcementBar > Meet at eight."));
}

TEST_F(GroupAnnouncements, AMemberReadsAHugeAnnouncementButCannotManageIt)
{
    const auto group = server.as("bob").createGroup("Hikers", {"alice"});
    // The phrase has 13 characters, so 7,700 of them make 100,100, just over the limit asserted
    // below.
    const auto huge = QString("Trail notes. ").repeated(7'700);
    ASSERT_GE(huge.size(), 100'000);
    server.as("bob").post("/chat/" + group + "/announcements", {{"content", huge}});
    signIn("alice");
    // The time covers opening the page and then the full text, up to the point where its
    // paragraphs are there.
    QElapsedTimer drawing;
    drawing.start();
    openAnnouncements(group);
    click("announcementAll_1");
    item("announcementParagraphs");
    // Laid out in pieces: prompt even on the software renderer.
    EXPECT_LT(drawing.elapsed(), 3000);
    screenshots("group-announcement-full");
    press(Qt::Key_Escape);
    // Back on the list, where a plain member gets neither the button to post nor the menu that
    // edits and deletes.
    EXPECT_FALSE(shows("announcementPost"));
    EXPECT_FALSE(shows("announcementMore_1"));
    screenshots("group-announcements-member");
}

} // namespace jorvex
