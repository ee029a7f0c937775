/*
 * Stores a real clip on the development server, sends it to a group as a video message, and plays
 * it from the group's shared media, judging by the player's position that it runs.
 */
#include "core/services/api/MessageContent.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "tools/devserver/Uploads.h"

namespace jorvex {
namespace {

class SharedVideo : public Journey {
protected:
    // Gives -1 while no video is on the screen, so waiting for a position above 200 fails alike
    // for a missing player and for one that never starts.
    qint64 playerPosition() const
    {
        const auto* frames = find("videoFrames");
        return frames ? frames->parentItem()->property("position").toLongLong() : -1;
    }
};

} // namespace

TEST_F(SharedVideo, AVideoSharedInTheGroupPlaysFromItsSharedContentPage)
{
    const auto bob = server.as("bob");
    const auto group = bob.createGroup("Hikers", {"alice"});
    const auto clip = contentOf(":/assets/demo/video.mp4");
    // The upload comes first because the message refers to the clip by the address that storing it
    // returns.
    const QJsonObject media{{"url", devserver::storeUpload(server.backend(), "videos", "a.mp4", clip)},
                            {"size", clip.size()}};
    bob.sendText(group, {}, {{"type", int(WireType::video)}, {"content", QJsonObject{{"media", media}}}});
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    wheel("GroupProfilePage", -10);
    EXPECT_EVENTUALLY(texts("shared_media"), testing::Contains("1"));
    click("shared_media");
    screenshots("group-shared-media");
    click("MediaListPage > Video");
    ASSERT_EVENTUALLY(playerPosition(), testing::Gt(200));
    screenshot("group-shared-video");
    press(Qt::Key_Escape);
    waitUntilGone("videoFrames");
}

} // namespace jorvex
