#include "journeys/moments/MomentsJourney.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/sound/FakeAudio.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Moments.h"

namespace jorvex {
namespace {

TEST_F(MomentsJourney, TheRailOpensTheTimelineOfFriendsWhereALikeLands)
{
    const auto id = post("bob", "Three hills for friends", 3);
    post("bob", "Just text, public", 0, 1);
    post("carol", "Carol to her friends", 1);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Three hills for friends"), true);
    EXPECT_TRUE(shows("Just text, public"));
    EXPECT_FALSE(shows("Carol to her friends")) << "carol is no friend of alice";
    EXPECT_EQ(textOf("moment-" + id + " > momentPictureCount"), "3") << "the tile counts its pictures";
    screenshots("moments-feed");

    click("momentLike");
    EXPECT_TRUE(item("momentLikeBurst").isVisible()) << "a like bursts a heart";
    EXPECT_EVENTUALLY(stored(id).likes.size(), 1);
    EXPECT_EVENTUALLY(textOf("momentLike"), "1");
    waitUntilGone("momentLikeBurst");
    click("momentLike");
    EXPECT_EVENTUALLY(stored(id).likes.size(), 0);
    EXPECT_FALSE(shows("momentLikeBurst")) << "unliking does not";
}

TEST_F(MomentsJourney, AFeedThatFailsToLoadOffersARetry)
{
    post("bob", "Behind a failure", 0);
    server.faults().failWith("GET /moment/list", 500);
    signIn("alice");
    click("Moments");
    click("Retry");
    EXPECT_EVENTUALLY(shows("Behind a failure"), true);
}

TEST_F(MomentsJourney, APostOpensInThePanelWhereACommentIsAddedOnce)
{
    const auto id = post("bob", "Talk to me", 2);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "First!"}});
    signIn("alice");
    click("Moments");
    click("Talk to me");
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    EXPECT_EVENTUALLY(shows("First!"), true);
    fill("commentField", "Lovely 😀");
    click("commentSend");
    EXPECT_EVENTUALLY(stored(id).comments.size(), 2);
    EXPECT_EVENTUALLY(findAll("commentText"), SizeIs(2));
    EXPECT_EQ(item("commentField").property("text").toString(), "");
    screenshots("moment-detail");
}

TEST_F(MomentsJourney, APostThatCannotBeSeenOffersARetryAndNotNothing)
{
    const auto id = post("bob", "Only for bob", 0, 4);
    signIn("alice");
    router().go("/moment/" + id);
    ASSERT_EVENTUALLY(shows("Retry"), true);
    server.backend().state<devserver::Moments>().find(id.toLongLong())->audience =
        devserver::Audience::everyone;
    click("Retry");
    EXPECT_EVENTUALLY(shows("Only for bob"), true);
}

TEST_F(MomentsJourney, ALikeAndACommentSoundAndStayReadOnceSeen)
{
    const auto id = post("alice", "Mine to share", 0);
    FakeAudio& audio = FakeAudio::install();
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Mine to share"), true);
    server.as("bob").post("/moment/" + id + "/like");
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Great shot"}});
    EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "2");
    EXPECT_THAT(audio.played, Not(IsEmpty())) << "the tone";

    click("momentsNotifications");
    ASSERT_EVENTUALLY(shows("Great shot"), true);
    screenshots("moment-notices");
    restartClient();
    click("Moments");
    ASSERT_EVENTUALLY(shows("Mine to share"), true);
    EXPECT_FALSE(shows("momentsNoticeCount")) << "what was seen stays read";

    server.as("bob").post("/moment/" + id + "/comment", {{"content", "One more"}});
    EXPECT_EVENTUALLY(textOf("momentsNoticeCount"), "1");
}

TEST_F(MomentsJourney, OnItsOwnTheFeedCountsItsNoticesAgainOnTheWayBack)
{
    const auto id = post("alice", "Mine to share", 0);
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "Great shot"}});
    signIn("alice");
    router().go("/discover/square");
    ASSERT_EVENTUALLY(item("momentsNoticeCount").property("count").toInt(), 1);
    click("momentsOwnAvatar");
    ASSERT_EVENTUALLY(shows("My Moments"), true);
    click("Received");
    ASSERT_EVENTUALLY(shows("Great shot"), true);
    click("Back");
    ASSERT_EVENTUALLY(shows("momentsOwnAvatar"), true);
    EXPECT_EVENTUALLY(shows("momentsNoticeCount"), false) << "what was seen there is counted as seen";
}

TEST_F(MomentsJourney, BobsChatInfoShowsHisLatestPicturesAndOpensHisPosts)
{
    post("bob", "Private walk", 1, 4);
    post("bob", "Two views", 2);
    post("bob", "Words only", 0, 1);
    server.as("bob").chatWith("alice");
    signIn("alice");
    openChat("Bob");
    click("chatMore");
    EXPECT_EVENTUALLY(findAll("friendMomentCover"), SizeIs(2)) << "the private post gives none";
    EXPECT_EVENTUALLY(item("friendMomentPicture").property("hasImage").toBool(), true);
    screenshots("friend-moments-row");
    click("friendMomentsRow");
    ASSERT_EVENTUALLY(shows("friendMomentsPage"), true);
    EXPECT_EVENTUALLY(shows("Two views"), true);
    EXPECT_TRUE(shows("Words only"));
    EXPECT_FALSE(shows("Private walk"));
    EXPECT_TRUE(shows("Bob · Moments"));

    router().go("/user/" + server.userId("bob") + "?name=Bob");
    EXPECT_EVENTUALLY(findAll("friendMomentCover"), SizeIs(2)) << "the profile's card has the row too";
    screenshots("profile-moments-row");
}

TEST_F(MomentsJourney, AHostilePostDrawsAndKeepsTheFeedUsable)
{
    post("bob", "After the storm", 0);
    devserver::Moment hostile;
    auto& all = server.backend().state<devserver::Moments>();
    hostile.id = ++all.lastId;
    hostile.userId = server.userId("bob");
    hostile.content = QString("e\u0301\u0302\u0303").repeated(25'000);
    for (int number = 0; number < 30; ++number)
        hostile.mediaUrls.append(number % 2 ? "file:///etc/passwd" : "../../user/me");
    hostile.contentType = 7;
    hostile.audience = devserver::Audience(9);
    hostile.createdAt = devserver::now();
    all.all.append(hostile);
    server.backend().state<devserver::Moments>().all.last().audience = devserver::Audience::everyone;

    signIn("alice");
    click("Moments");
    EXPECT_EVENTUALLY(textOf("momentPictureCount"), "30") << "the tile shows one cover and counts them all";
    EXPECT_TRUE(shows("After the storm"));

    // On its own the feed shows the post's grid.
    router().go("/discover/square");
    ASSERT_EVENTUALLY(shows("momentsCoverMenu"), true);
    wheel("momentsFeed", -8);
    EXPECT_EVENTUALLY(shows("+21"), true) << "nine cells, the ninth telling how many more";
    wheel("momentsFeed", -8);
    click("moment-" + QString::number(hostile.id) + " > momentComment");
    EXPECT_EVENTUALLY(shows("momentDetailPage"), true);
}

TEST_F(MomentsJourney, ScrolledBackUpTheWaterfallLinesItsColumnsUpUnderTheCover)
{
    // Tiles of many heights, so that the ones made above the view move each column's origin as it scrolls.
    QStringList ids;
    for (int number = 0; number < 48; ++number)
        ids.prepend(post("bob",
                         QString("Post %1 ").arg(number) + QString("with words ").repeated(number % 4 * 5),
                         number % 3));
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("moment-" + ids.first()), true);
    auto& feed = item("momentsFeed");
    const auto atEnd = [&] {
        feed.setProperty("contentY", feed.property("contentHeight").toDouble() - feed.height());
        return shows("moment-" + ids.last());
    };
    ASSERT_EVENTUALLY(atEnd(), true) << "the feed pages to its end";

    // Any binding loop on the way fails the journey as a warning.
    for (auto y = feed.property("contentY").toDouble(); y > 0; y -= 120) {
        feed.setProperty("contentY", std::max(0.0, y - 120));
        QCoreApplication::processEvents();
    }
    const auto top = [&](const QString& id) { return rectOf("moment-" + id).top(); };
    EXPECT_NEAR(top(ids[0]), top(ids[1]), 1) << "both columns start at the same height";
    EXPECT_NEAR(top(ids[0]), rectOf("momentsFeed").top() + feed.property("columnsTop").toDouble(), 1)
        << "right under the cover";
}

TEST_F(MomentsJourney, ThreePicturesForFriendsSurviveAFailedUploadAndPostOnce)
{
    post("carol", "Hot topic", 0, 1);
    QStringList pictures;
    for (const auto* name : {"one.png", "two.png", "three.png"}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(pictures.size()) * 100, 160, 220));
        pictures.append(scratchPath(name));
        image.save(pictures.constLast());
    }
    ScriptedFileChooser::install().files = pictures;
    signIn("alice");
    click("Moments");
    click("momentsCompose");
    fill("momentText", "Three hills");
    click("momentAlbum");
    ASSERT_EVENTUALLY(findAll("removePicture2"), SizeIs(1));
    click("momentTopic");
    click("#周末");
    ASSERT_EVENTUALLY(shows("#周末"), true);
    screenshots("moment-composer");

    // The first picture goes up, the second fails.
    server.faults().hold("POST /upload/image");
    click("momentPost");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    server.faults().failWith("POST /upload/image", 500);
    server.faults().release();
    EXPECT_EVENTUALLY(shows("Upload failed. Please try again."), true);
    EXPECT_TRUE(shows("removePicture2")) << "the draft is whole";
    EXPECT_TRUE(shows("#周末"));

    click("momentPost");
    waitUntilGone("momentPublishPage");
    const auto& all = server.backend().state<devserver::Moments>().all;
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].content, "Three hills\n#周末");
    EXPECT_EQ(all[1].mediaUrls.size(), 3);
    EXPECT_EQ(server.requestCount("POST /upload/image"), 4) << "one, two that failed, two, three";
    EXPECT_EVENTUALLY(shows("Three hills\n#周末"), true);

    switchTo("bob");
    click("Moments");
    EXPECT_EVENTUALLY(shows("Three hills\n#周末"), true);
    switchTo("carol");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Hot topic"), true);
    EXPECT_FALSE(shows("Three hills\n#周末"));
}

TEST_F(MomentsJourney, AliceChangesHerCoverAndASecondDeviceMakesHerReloadFirst)
{
    QImage wide(4000, 2250, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    const auto path = scratchPath("wide.png");
    ASSERT_TRUE(wide.save(path));
    ScriptedFileChooser::install().files = {path};
    auto& moments = server.backend().state<devserver::Moments>();
    const auto alice = server.userId("alice");
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Change cover"), true);
    EXPECT_FALSE(shows("userCoverPicture")) << "the default cover";

    click("userCoverButton");
    EXPECT_FALSE(shows("Restore default")) << "there is no picture to take away";
    click("Choose cover");
    click("Save");
    ASSERT_EVENTUALLY(shows("coverPreview"), true);
    screenshots("cover-preview");
    click("coverConfirm");
    ASSERT_EVENTUALLY(moments.coverVersions.value(alice), 1);
    const auto uploaded = QImage(devserver::uploadFile(server.backend(), moments.covers.value(alice)));
    EXPECT_EQ(uploaded.width(), 1280) << "a wide picture goes up at most 1280 pixels wide";
    EXPECT_EQ(uploaded.pixelColor(640, 100), QColor(Qt::darkCyan));
    ASSERT_EVENTUALLY(shows("userCoverPicture"), true);
    screenshots("cover-own");

    // Bob cannot change it; her phone resets it behind this client's back.
    EXPECT_EQ(changeCover("bob", alice, 1).code(), 403);
    EXPECT_EQ(changeCover("alice", alice, 0).code(), 409);
    EXPECT_EQ(changeCover("alice", alice, 1).code(), 0);
    EXPECT_TRUE(moments.covers.value(alice).isEmpty());

    click("userCoverButton");
    click("Restore default");
    ASSERT_EVENTUALLY(shows("Restore default cover?"), true);
    click("coverConfirm");
    EXPECT_EVENTUALLY(shows("Could not update cover. Refresh and retry."), true);
    EXPECT_EVENTUALLY(shows("userCoverPicture"), false) << "the phone's cover is fetched";
    EXPECT_EQ(moments.coverVersions.value(alice), 2);

    // Against the current version the next change goes through; a cancelled preview sends nothing.
    click("userCoverButton");
    EXPECT_FALSE(shows("Restore default"));
    click("Choose cover");
    click("Save");
    click("Cancel");
    waitUntilGone("coverPreview");
    EXPECT_EQ(server.requestCount("POST /moment/cover"), 2);
    click("userCoverButton");
    click("Choose cover");
    click("Save");
    click("coverConfirm");
    EXPECT_EVENTUALLY(moments.coverVersions.value(alice), 3);
    EXPECT_EVENTUALLY(shows("userCoverPicture"), true);
}

} // namespace
} // namespace jorvex
