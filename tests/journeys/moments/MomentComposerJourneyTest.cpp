/*
 * Writes posts in the composer and compares what is on screen with the post the server ends up
 * storing. The stored post is read as the last of the server's list, after the publish page has
 * closed, because the page going away is the sign that publishing is done. The later tests hold
 * back or drop server answers to look at the moments between the tap and the confirmation.
 */
#include "journeys/moments/MomentsJourney.h"
#include "support/files/ScriptedFileChooser.h"

namespace jorvex {
namespace {

using MomentComposerJourney = MomentsJourney;

// Follows one text through both pickers: a mention goes in at the typed @, while topics end up on
// lines of their own below the text.
TEST_F(MomentComposerJourney, AMentionIsAPublicNameInTheTextAndATopicIsTypedOrTrending)
{
    // Gives the server a topic to list as trending; the topic picker is expected to offer it
    // further down.
    post("carol", "Sunny #周末", 0, 1);
    const auto bob = server.user("bob").nickname;
    signIn("alice");
    click("Moments");
    click("momentsCompose");
    fill("momentText", "Lunch with @");
    click("momentMention");
    ASSERT_EVENTUALLY(shows("momentMentionPicker"), true);
    EXPECT_EVENTUALLY(shows("@" + bob), true);
    screenshots("moment-mention-picker");
    fill("momentMentionSearch", "zzz");
    EXPECT_EVENTUALLY(shows("No matching contacts"), true);
    // The first two characters of the nickname are enough to bring bob back after a search without
    // matches.
    fill("momentMentionSearch", bob.left(2));
    click("@" + bob);
    waitUntilGone("momentMentionPicker");
    // With the nickname "Bob" the text reads "Lunch with @Bob ", not "@@Bob", and ends in a blank
    // so that typing can go on.
    EXPECT_EQ(textOf("momentText"), "Lunch with @" + bob + " ") << "the typed @ is taken in";

    click("momentTopic");
    ASSERT_EVENTUALLY(shows("Trending topics"), true);
    screenshots("moment-topic-picker");
    EXPECT_FALSE(item("momentTopicAdd").isEnabled());
    fill("momentTopicField", "## ");
    EXPECT_FALSE(item("momentTopicAdd").isEnabled()) << "nothing but # and blanks";
    // Extra # signs and the blank at the end are dropped: "##trip " becomes "#trip".
    fill("momentTopicField", "##trip ");
    click("momentTopicAdd");
    ASSERT_EVENTUALLY(shows("#trip"), true);
    click("momentTopic");
    click("#周末");
    ASSERT_EVENTUALLY(shows("#周末"), true);

    click("momentPost");
    waitUntilGone("momentPublishPage");
    // Carol's post is in the same list, so reading this before the page has closed could return
    // hers.
    const auto& mine = server.backend().state<devserver::Moments>().all.last();
    EXPECT_EQ(mine.content, "Lunch with @" + bob + " \n#trip\n#周末");
}

// Opens the composer twice from the feed's own page, first for a video and then for photos. Each
// kind of page must offer its own tool and not the other's.
TEST_F(MomentComposerJourney, OnItsOwnTheFeedAsksWhatThePostHoldsAndAVideoPageWantsItsVideo)
{
    signIn("alice");
    router().go("/discover/square");
    click("momentsCompose");
    ASSERT_EVENTUALLY(shows("Post video"), true);
    screenshots("moment-compose-menu");
    click("Post video");
    ASSERT_EVENTUALLY(shows("momentPublishPage"), true);
    EXPECT_FALSE(shows("momentVideoPick")) << "the tools are folded away";
    EXPECT_EQ(textOf("moment-choose-media"), "Add video");
    click("More options");
    ASSERT_EVENTUALLY(shows("momentVideoPick"), true);
    EXPECT_FALSE(shows("momentAlbum")) << "a video page takes no pictures";
    fill("momentText", "Words alone");
    // Text is enough on a photo page, as the end of this test shows, but not here.
    EXPECT_FALSE(item("momentPost").isEnabled()) << "nor posts without its video";
    EXPECT_TRUE(shows("Who can see this"));
    click("momentAudienceRow");
    click("Public");
    EXPECT_EVENTUALLY(textOf("momentAudienceRow").contains("Public"), true);
    screenshots("moment-compose-video");
    click("Back");
    waitUntilGone("momentPublishPage");

    QStringList pictures;
    // Ten files, one more than a post takes, each with its own hue from 0 to 270 in steps of 30.
    for (int number = 0; number < 10; ++number) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(number * 30, 160, 220));
        pictures.append(scratchPath(QString::number(number) + ".png"));
        image.save(pictures.constLast());
    }
    auto& chooser = ScriptedFileChooser::install();
    // The scripted chooser stands in for the system's file dialog and hands over whatever this
    // list holds when it is opened, so it is set before each click.
    chooser.files = pictures.mid(0, 7);
    click("momentsCompose");
    click("Post text or photos");
    ASSERT_EVENTUALLY(shows("momentPublishPage"), true);
    EXPECT_EQ(textOf("moment-choose-media"), "Add photos") << "the grid is only its add cell";
    click("moment-choose-media");
    // The remove buttons count from 0, so number 6 belongs to the seventh picture.
    ASSERT_EVENTUALLY(findAll("removePicture6"), SizeIs(1));
    EXPECT_TRUE(shows("moment-choose-media")) << "beside the seven";
    screenshots("moment-compose-photos");
    // Three more files on top of seven make ten. The ninth picture, number 8, is the last to get
    // in, and the add cell gives way to it.
    chooser.files = pictures.mid(7);
    click("moment-choose-media");
    ASSERT_EVENTUALLY(findAll("removePicture8"), SizeIs(1));
    EXPECT_FALSE(shows("moment-choose-media")) << "nine are all a post takes";
    // Back to eight pictures, which is the number the stored post is checked for at the end.
    click("removePicture8");
    ASSERT_EVENTUALLY(shows("moment-choose-media"), true);
    wheel("momentPickerGrid", -10);
    click("More options");
    ASSERT_EVENTUALLY(shows("momentAlbum"), true);
    EXPECT_FALSE(shows("momentVideoPick"));
    fill("momentText", "Words alone");
    click("momentPost");
    waitUntilGone("momentPublishPage");
    const auto& made = server.backend().state<devserver::Moments>().all.last();
    EXPECT_EQ(made.content, "Words alone");
    EXPECT_EQ(made.mediaUrls.size(), 8);
}

TEST_F(MomentComposerJourney, PostIsUnderWayFromTheFirstTapWhileTheServerIsAsked)
{
    signIn("alice");
    click("Moments");
    click("momentsCompose");
    fill("momentText", "Just once");
    // Held only now, with the page open and the text filled in, so that the request caught is the
    // one made by the tap. Until it is released, publishing cannot get any further.
    server.faults().hold("GET /app/settings");
    click("momentPost");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    // The text alone would allow posting, so a disabled button can only come from the post being
    // under way.
    EXPECT_FALSE(item("momentPost").isEnabled()) << "the post is under way from the first tap";
    server.faults().release();
    waitUntilGone("momentPublishPage");
    EXPECT_EQ(server.requestCount("POST /moment/publish"), 1);
    EXPECT_FALSE(shows("Failed to publish. Please try again."));
}

// A retry must not fall back on the words of the first try once the text has been changed.
TEST_F(MomentComposerJourney, APostChangedAfterAnUnconfirmedTryIsPostedAsItNowReads)
{
    signIn("alice");
    click("Moments");
    click("momentsCompose");
    fill("momentText", "First words");
    // Dropped every time, so a repeated request gets no answer either and the client is left not
    // knowing whether the post was stored.
    server.faults().dropAnswer("POST /moment/publish", devserver::Faults::always);
    click("momentPost");
    item("Not confirmed. Try again later; it will not be posted twice.");
    // Without this the second try would go unanswered as well and the page would not close.
    server.faults().clear();

    fill("momentText", "Second words");
    click("momentPost");
    waitUntilGone("momentPublishPage");
    const auto& all = server.backend().state<devserver::Moments>().all;
    // Stops the test here if nothing was stored, since last() must not be called on an empty list.
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.last().content, "Second words");
    EXPECT_EVENTUALLY(shows("Second words"), true) << "the feed shows the post as it now reads";
}

} // namespace
} // namespace jorvex
