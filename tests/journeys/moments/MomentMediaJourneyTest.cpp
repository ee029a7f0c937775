/*
 * Opens pictures and videos from a post's panel and follows them through the viewer, the
 * favourites, forwarding and the player. Media is stored on the dev server first and then
 * published in a post, so the client fetches it over the same routes as any upload. Favourites and
 * the app's lifecycle state are reached through the client's own providers, while forwarded
 * messages and fetch counts are read from the server.
 */
#include "core/platform/AppLifecycle.h"
#include "domain/chat/favorites/FavoriteMessageService.h"
#include "features/moments/MomentMediaActions.h"
#include "journeys/moments/MomentsJourney.h"

namespace jorvex {
namespace {

using MomentMediaJourney = MomentsJourney;

// Reads the clip from the Qt resources built into the test. If it cannot be opened the result is
// empty, and the failure shows only later, when the player has nothing to play.
QByteArray demoVideo()
{
    QFile file(":/assets/demo/video.mp4");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(MomentMediaJourney, APicturePagesInTheViewerAndIsKeptOnceAndForwardedToAChat)
{
    // The chat is made before alice signs in, and its id later names the row to pick in the
    // forwarding list.
    const auto withBob = server.as("alice").chatWith("bob");
    post("bob", "Three to keep", 3);
    signIn("alice");
    click("Moments");
    // The feed's tile opens the post, whose grid opens the viewer.
    click("Three to keep");
    // Pictures are numbered from 0, so this is the second of three: the viewer says "2 / 3", with
    // two plain dots and one current.
    click("momentDetailPage > momentPicture1");
    ASSERT_EVENTUALLY(shows("momentImageViewer"), true);
    EXPECT_TRUE(shows("2 / 3"));
    EXPECT_THAT(findAll("momentPageDot"), SizeIs(2));
    EXPECT_THAT(findAll("momentPageDotCurrent"), SizeIs(1));

    rightClick("momentImageViewer");
    ASSERT_EVENTUALLY(shows("转发给朋友"), true);
    screenshots("moment-media-actions");
    click("收藏");
    EXPECT_EVENTUALLY(shows("已收藏"), true);
    const auto favourites = favoriteMessageServiceProvider().loadFavorites();
    ASSERT_THAT(favourites, SizeIs(1));
    rightClick("momentImageViewer");
    click("收藏");
    // Adding the same picture again must leave the list as it was, not add a second entry.
    EXPECT_THAT(favoriteMessageServiceProvider().loadFavorites(), SizeIs(1)) << "kept once";

    rightClick("momentImageViewer");
    click("转发给朋友");
    click("media-forward-target-" + withBob);
    item("Confirm forwarding");
    // The confirmation is answered from the keyboard, so the dialog has to be up and take the
    // Return key.
    press(Qt::Key_Return);
    EXPECT_EVENTUALLY(shows("已转发"), true);
    // The message reaches the server some time after the tap. The wait also guards back(), which
    // must not be called on an empty list.
    ASSERT_EVENTUALLY(server.chat(withBob).messages.size(), 1u);
    const auto& sent = server.chat(withBob).messages.back();
    EXPECT_EQ(sent.type, devserver::messageType::image);
    EXPECT_EQ(sent.content["media"].toObject()["mime_type"], "image/png");
}

TEST_F(MomentMediaJourney, WithNoChatToForwardToNoPickerOpens)
{
    post("bob", "Nowhere to send", 1);
    // Emptied before sign-in, so the client does not load a chat it could still offer later.
    server.backend().chats().all.clear();
    // Not even the chat with oneself, which the server names when it is asked.
    server.faults().failWith("GET /chat/self/target", 500, devserver::Faults::always);
    signIn("alice");
    click("Moments");
    click("Nowhere to send");
    click("momentDetailPage > View picture");
    ASSERT_EVENTUALLY(shows("momentImageViewer"), true);
    EXPECT_FALSE(shows("momentPageDot")) << "one picture has no position to show";
    rightClick("momentImageViewer");
    click("转发给朋友");
    // The message takes the picker's place; waiting for it first gives the check for a missing
    // picker its meaning.
    EXPECT_EVENTUALLY(shows("暂无可转发的会话"), true);
    EXPECT_FALSE(shows("destinationPicker"));
}

TEST_F(MomentMediaJourney, APostsVideoTellsItsTimeInWholeMinutesAndTwoDigitSeconds)
{
    const auto video = devserver::storeUpload(server.backend(), "videos", "clip.mp4", demoVideo());
    ASSERT_EQ(publish("bob", "A clip", 3, QJsonArray{video}).code(), 0);
    signIn("alice");
    click("Moments");
    click("A clip");
    click("momentDetailPage > momentVideo");
    // Eight seconds read as "0:08": the minutes are not padded, the seconds always take two
    // digits.
    EXPECT_EVENTUALLY(textOf("videoLength"), "0:08");
    // The clip may already be running, so any second from 0 to 8 is accepted.
    EXPECT_THAT(textOf("videoPosition").toStdString(), MatchesRegex("0:0[0-8]"));
}

TEST_F(MomentMediaJourney, AVideoHidesItsControlsAndPausesWhenTheWindowIsLeft)
{
    const auto video = devserver::storeUpload(server.backend(), "videos", "clip.mp4", demoVideo());
    ASSERT_EQ(publish("bob", "A clip", 3, QJsonArray{video}).code(), 0);
    signIn("alice");
    click("Moments");
    click("A clip");
    click("momentDetailPage > momentVideo");
    // Gives -1 while the player has no frames yet, so the wait below goes on instead of reading
    // through a null pointer. The position itself is a property of the frames' parent item.
    const auto position = [&] {
        const auto* frames = find("videoFrames");
        return frames ? frames->parentItem()->property("position").toLongLong() : -1;
    };
    ASSERT_EVENTUALLY(position(), Gt(200));
    // Has no such null check, so it may be called only once the position has shown that the frames
    // exist.
    const auto playing = [&] { return find("videoFrames")->parentItem()->property("playing").toBool(); };
    ASSERT_TRUE(playing());
    EXPECT_TRUE(shows("Playback position")) << "the controls show as it starts";
    screenshots("moment-video-playing");

    // Well before the clip's end.
    appLifecycleProvider().setState(AppLifecycleState::inactive);
    // The limit is short because a clip that has run out stops playing too; a pause this early can
    // only come from leaving the window.
    EXPECT_TRUE(waitUntil([&] { return !playing(); }, 1s));
    appLifecycleProvider().setState(AppLifecycleState::resumed);
    const auto paused = position();
    // Passes by waiting in vain for the full 700 ms. A clip that had resumed would gain about that
    // much, well over the 200 allowed for small shifts.
    EXPECT_FALSE(waitUntil([&] { return position() > paused + 200; }, 700ms))
        << "coming back does not play it again";
    click("Play");
    EXPECT_EVENTUALLY(shows("Playback position"), false) << "playing, the controls go by themselves";
}

TEST_F(MomentMediaJourney, ABrokenVideoIsFetchedWholeOnceMoreAndThenOffersARetry)
{
    // Twenty thousand equal bytes under a video's name: the download succeeds, but there is
    // nothing in it to play.
    const auto broken =
        devserver::storeUpload(server.backend(), "videos", "broken.mp4", QByteArray(20'000, 'Z'));
    ASSERT_EQ(publish("bob", "Broken clip", 3, QJsonArray{broken}).code(), 0);
    signIn("alice");
    click("Moments");
    click("Broken clip");
    click("momentDetailPage > momentVideo");
    ASSERT_EVENTUALLY(shows("momentVideoPage"), true);
    item("Failed to load. Retry");
    // A lower bound, because streaming may take more than one request.
    EXPECT_GE(server.requestCount("GET /uploads/videos/*"), 2) << "streamed, then downloaded whole";
    screenshots("moment-video-failed");

    // Counted after the first failure, so that only fetches caused by the retry can raise it.
    const auto fetches = server.requestCount("GET /uploads/videos/*");
    click("Failed to load. Retry");
    EXPECT_EVENTUALLY(server.requestCount("GET /uploads/videos/*"), Gt(fetches));
    // The file is still broken, so the retry fails as well and must be offered again.
    item("Failed to load. Retry");
}

} // namespace
} // namespace jorvex
