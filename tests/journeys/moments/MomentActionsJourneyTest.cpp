/*
 * Plays the feed's menus as a user would and checks the outcome on both sides: what the client
 * shows, and what the dev server's state and request log hold. Posts are made on the server before
 * the first sign-in, so the client finds them when it loads the feed. Steps that depend on a menu,
 * dialog or page first wait for it with an asserting check, and a "nothing is there" check mostly
 * follows such a wait, since it would also pass on a page that has not loaded.
 */
#include "journeys/moments/MomentsJourney.h"

#include <QBuffer>
#include <QImage>

namespace jorvex {
namespace {

class MomentActionsJourney : public MomentsJourney {
protected:
    // Asks the server's own store, so a post that has merely left the screen still counts as
    // existing. Ids travel as strings here and are keyed by number there; text that is no number
    // becomes 0.
    bool exists(const QString& id)
    {
        return server.backend().state<devserver::Moments>().find(id.toLongLong()) != nullptr;
    }
    // A user who has hidden nothing gives an empty list, and looking does not add an entry for
    // them.
    QStringList hiddenBy(const QString& username)
    {
        return server.backend().state<devserver::Moments>().hiddenPosts.value(server.userId(username));
    }
    /// What the client reported, as "<post id>: <reason>".
    QStringList reportsSent() const
    {
        QStringList sent;
        for (const auto& request : server.requests("POST /report")) {
            const auto body = QJsonDocument::fromJson(request.body).object();
            // A body that is not valid JSON parses to an empty object and is skipped here. The id
            // has to arrive as a JSON string: a number would read as empty text, giving ": Other"
            // instead of "12: Other".
            if (body["target_type"] == "moment")
                sent << body["target_id"].toString() + ": " + body["reason"].toString();
        }
        return sent;
    }
};

// Three ways for a post to leave the feed, and one that must not remove it. The order matters: the
// hidden list is compared exactly after the report, so blocking bob, which hides the reported post
// too, has to come later.
TEST_F(MomentActionsJourney, TheFeedReportsHidesAndBlocksAsEachOfItsMenusSays)
{
    // Newest first, the last of these stands at the top: each row is in view when its turn comes.
    const auto sunset = post("bob", "Honest sunset", 0);
    const auto carols = post("carol", "Carol in public", 0, 1);
    const auto mine = post("alice", "Mine to remove", 0);
    const auto spam = post("bob", "Spammy offer", 0);
    // Menus and messages name people by nickname, while posting and signing in use the username.
    const auto bob = server.user("bob").nickname;
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Spammy offer"), true);

    // The tile's menu at the pointer hides at once.
    rightClick("Carol in public");
    ASSERT_EVENTUALLY(shows("Block This Moment"), true);
    screenshots("moment-menu");
    click("Block This Moment");
    EXPECT_EVENTUALLY(shows("Carol in public"), false);
    EXPECT_THAT(hiddenBy("alice"), ElementsAre(carols));

    // On its own the feed's posts carry their sheet. From it a report only reports: the post stays.
    router().go("/discover/square");
    // Posts in the feed have a button of the same name, so the path through "moment-" and the id
    // picks the one that belongs to this post.
    ASSERT_EVENTUALLY(shows("moment-" + spam + " > momentMore"), true);
    click("moment-" + spam + " > momentMore");
    click("Report");
    ASSERT_EVENTUALLY(shows("Spam or Ads"), true);
    screenshots("moment-report-reasons");
    click("Spam or Ads");
    EXPECT_EVENTUALLY(shows("Report submitted. We will review it soon."), true);
    EXPECT_TRUE(shows("Spammy offer"));
    EXPECT_THAT(reportsSent(), ElementsAre(spam + ": Spam or Ads"));
    // Still carol's post alone: had the report hidden bob's post as well, its id would be a second
    // element here.
    EXPECT_THAT(hiddenBy("alice"), ElementsAre(carols)) << "only the post blocked before";

    // The sheet asks before it hides every post of the author.
    click("moment-" + sunset + " > momentMore");
    click("Block This User's Moments");
    ASSERT_EVENTUALLY(shows("You will no longer see any moments from " + bob + ". Block this user?"), true);
    click("Block");
    // The wait ends only when both of bob's posts are gone; with one left, the "or" is still true.
    EXPECT_EVENTUALLY(shows("Honest sunset") || shows("Spammy offer"), false);
    EXPECT_TRUE(shows("Blocked " + bob + "'s moments"));

    // One's own post goes only once confirmed.
    click("moment-" + mine + " > momentMore");
    click("Delete");
    ASSERT_EVENTUALLY(shows("This cannot be undone. Delete this moment?"), true);
    click("Cancel");
    // The server is asked, because the row staying on screen would not prove that no delete was
    // sent.
    EXPECT_TRUE(exists(mine));
    click("moment-" + mine + " > momentMore");
    click("Delete");
    ASSERT_EVENTUALLY(shows("This cannot be undone. Delete this moment?"), true);
    // The sheet's entry and the dialog's button share the label "Delete". Waiting for the question
    // first makes this click land on the dialog.
    click("Delete");
    EXPECT_EVENTUALLY(exists(mine), false);
    EXPECT_EVENTUALLY(shows("Mine to remove"), false);
}

// The counterpart to reporting from the feed's sheet: the same report, sent from the open post,
// also puts the post on the hidden list and is confirmed with another message.
TEST_F(MomentActionsJourney, AReportFromThePanelHidesThePostAndClosesThePanel)
{
    const auto id = post("bob", "Report me from the panel", 1);
    signIn("alice");
    click("Moments");
    click("Report me from the panel");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    click("momentDetailPage > momentMore");
    ASSERT_EVENTUALLY(shows("Report"), true);
    screenshots("moment-panel-menu");
    click("Report");
    click("Other");
    EXPECT_EVENTUALLY(shows("Report submitted. Thanks for your feedback."), true);
    EXPECT_EVENTUALLY(shows("momentDetailPage"), false);
    // Asked once the panel has gone, so a match could only come from the feed behind it.
    EXPECT_FALSE(shows("Report me from the panel")) << "a report hides the post as well";
    EXPECT_THAT(hiddenBy("alice"), ElementsAre(id));
    EXPECT_THAT(reportsSent(), ElementsAre(id + ": Other"));
}

// Bob, alice and bob again use one client in turn. Alice's session loads a cover and a notice
// count, and bob's second session shows whether either was left behind.
TEST_F(MomentActionsJourney, APostMadePrivateLeavesBobsFeedAndNothingOfAlicesOutlivesHerSession)
{
    const auto soon = post("alice", "Soon private", 0);
    const auto open = post("alice", "Open to friends", 0);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    // The cover is written straight into the server's state, keyed by user id, so no upload
    // through the client is involved. It has to be there before alice signs in.
    server.backend().state<devserver::Moments>().covers[server.userId("alice")] =
        devserver::storeUpload(server.backend(), "images", "cover.png", png.data());

    signIn("bob");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Soon private"), true);
    EXPECT_FALSE(shows("userCoverPicture")) << "bob has the default cover";
    // Alice, on another device, keeps the post to herself.
    ASSERT_EQ(server.as("alice").put("/moment/" + soon, {{"visibility", 4}}).code(), 0);
    // The change was made past this client, so its feed is loaded again before the post is
    // expected to go.
    click("momentsRefresh");
    EXPECT_EVENTUALLY(shows("Soon private"), false);
    EXPECT_TRUE(shows("Open to friends"));
    // This like is what alice's notice count of 1 comes from; the reply is not looked at here.
    server.as("bob").post("/moment/" + open + "/like");

    switchTo("alice");
    router().go("/discover/square");
    ASSERT_EVENTUALLY(shows("Soon private"), true) << "her own post, whatever its audience";
    EXPECT_EVENTUALLY(shows("userCoverPicture"), true);
    EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "1");
    click("moment-" + soon + " > momentMore");
    ASSERT_EVENTUALLY(shows("Delete"), true);
    // "Delete" is already up, so the sheet is open and a missing "Set Private" means it is not
    // offered.
    EXPECT_FALSE(shows("Set Private")) << "it is private already";
    click("Cancel");
    click("moment-" + open + " > momentMore");
    click("Set Private");
    EXPECT_EVENTUALLY(shows("Set to private"), true);
    EXPECT_EQ(stored(open).audience, devserver::Audience::onlyMe);

    switchTo("bob");
    click("Moments");
    ASSERT_EVENTUALLY(shows("momentsFeed"), true);
    // Both posts are now for alice only and nobody else has posted, so bob's feed must come up
    // empty. The checks below rely on this wait: before the feed has loaded they would pass
    // without proving anything.
    EXPECT_EVENTUALLY(shows("No moments yet"), true);
    EXPECT_FALSE(shows("Soon private") || shows("Open to friends"));
    EXPECT_FALSE(shows("userCoverPicture")) << "alice's cover stays hers";
    EXPECT_FALSE(shows("momentsNoticeCount")) << "and so do her notifications";
}

} // namespace
} // namespace jorvex
