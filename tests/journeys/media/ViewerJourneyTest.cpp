/*
 * Bob's pictures and videos are put into a chat, and Alice's window opens them in the viewer,
 * which is judged by its caption, its colours and the player's position. Most pictures are one
 * plain colour, so the colour on screen tells which of them is shown. Request counts noted midway
 * and compared later reveal whether anything was fetched again. The last test signs in without a
 * chat and hands its media to the viewer directly.
 */
#include "MediaJourney.h"
#include "core/network/ApiClient.h"
#include "features/chat/attachments/ChatMedia.h"
#include "shared/viewer/Viewers.h"
#include "support/files/DrawnFileDialog.h"
#include "support/files/ScriptedFileChooser.h"

#include <QDir>

namespace jorvex {
namespace {

using Viewer = MediaJourney;

TEST_F(Viewer, PagesToPicturesBeyondTheLoadedHistory)
{
    // This makes red, 60 texts, green, 60 texts and then blue, 123 messages in all, so that the
    // history loaded at first reaches only the blue picture and the caption starts at "1 / 1".
    for (const auto color : {Qt::red, Qt::green}) {
        bobSendsPicture("a.png", encodedPicture({400, 300}, color));
        for (int text = 0; text < 60; ++text)
            bob.sendText(chatId, "text");
    }
    const auto newest = bobSendsPicture("a.png", encodedPicture({400, 300}, Qt::blue));
    openAsAlice();
    click("imageBubble");
    EXPECT_EVENTUALLY(textOf("viewerCaption"), "1 / 1");
    // Noted once the viewer is open: the older pictures have to be found without another read of
    // the message list.
    const auto pagesFetched = server.requestCount("GET /message/list");

    press(Qt::Key_Right);
    item("No more media available");
    EXPECT_EVENTUALLY(colorOf("photo"), LooksLike(Qt::blue));
    press(Qt::Key_Left);
    EXPECT_EVENTUALLY(colorOf("photo"), LooksLike(Qt::green));
    click("Previous");
    EXPECT_EVENTUALLY(colorOf("photo"), LooksLike(Qt::red));
    // Finding older pictures renumbers the row: red is now 1, green 2 and blue 3, though blue was
    // "1 / 1" before.
    EXPECT_EQ(textOf("viewerCaption"), "1 / 3");
    EXPECT_EQ(server.requestCount("GET /message/list"), pagesFetched);

    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EVENTUALLY(textOf("viewerCaption"), "3 / 3");
    // The picture is revoked while it is on screen. Its page stays and says so, and Left still
    // leads to the green one.
    accepted(bob.post("/message/revoke", {{"chat_id", chatId}, {"msg_id", newest}}));
    item("Media unavailable");
    screenshots("viewer-unavailable");
    press(Qt::Key_Left);
    EXPECT_EVENTUALLY(colorOf("photo"), LooksLike(Qt::green));
}

TEST_F(Viewer, APhotoIsRetriedZoomedSavedAndForwarded)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto withCarol = server.as("carol").chatWith("alice");
    server.as("carol").sendText(withCarol, "Hello");
    const auto bytes = encodedPicture({300, 1500}, Qt::darkCyan);
    bobSendsPicture("a.png", bytes);
    // Set before Alice opens the chat, so that no copy of the picture is loaded first and both the
    // bubble and the viewer meet the failure.
    server.faults().failWith("GET /uploads/images/*", 404, devserver::Faults::always);
    openAsAlice();
    item("Picture unavailable");
    click("imageBubble");
    item("Image unavailable. Tap to retry");
    screenshots("viewer-failed");
    server.faults().clear();
    click("Image unavailable. Tap to retry");

    click("Zoom in");
    const auto width = rectOf("photo").width();
    // One step zooms to 1.5 times, measured from the window's width and not from the picture's own
    // 300: a tall picture starts out fitted to the width. The double click below returns it there.
    EXPECT_EQ(width, 1.5 * window().width());
    wheel("ConversationMediaViewer", 2);
    EXPECT_GT(rectOf("photo").width(), width);
    screenshots("viewer-long");
    doubleClick("ConversationMediaViewer");
    EXPECT_EQ(rectOf("photo").width(), window().width());

    // The scripted chooser answers with this path, so it has to be set before the click that asks
    // for it.
    chooser.saveTarget = scratchPath("saved.png");
    click("Save image");
    item("File saved");
    EXPECT_EQ(contentOf(chooser.saveTarget), bytes);

    rightClick("ConversationMediaViewer");
    item("Forward to a chat");
    screenshots("viewer-actions");
    click("media-recent-" + withCarol);
    item("Confirm forwarding");
    press(Qt::Key_Return);
    item("Forwarded to “Carol”");
    EXPECT_EQ(server.chat(withCarol).messages.back().type, devserver::messageType::image);
}

TEST_F(Viewer, APhotoIsSavedUnderTheNameTypedInTheDrawnDialogOnReturn)
{
    const auto bytes = encodedPicture({300, 200}, Qt::darkCyan);
    bobSendsPicture("a.png", bytes);
    openAsAlice();
    click("imageBubble");
    // Saving starts only after the picture has loaded at its full size.
    ASSERT_EVENTUALLY(item("photo").property("naturalSize"), QSize(300, 200));
    QDir(scratchPath("")).mkpath("photos");
    click("Save image");
    openDrawnDialogFolder(window(), scratchPath("photos"));
    item("photos");
    fill("fileNameTextField", "from bob");
    // Return in the name field left the drawn dialog open.
    press(Qt::Key_Return);
    item("File saved");
    // The name was typed without an ending; the saved file gets ".png".
    EXPECT_EQ(contentOf(scratchPath("photos/from bob.png")), bytes);
}

TEST_F(Viewer, APrivateVideoKeepsPlayingAcrossATokenExpiry)
{
    bobSendsVideo(demo("video.mp4"));
    openAsAlice();
    // The tokens expire before the first fetch too, so the video has to start despite a stale one.
    server.expireTokens();
    click("videoBubble");
    ASSERT_EVENTUALLY(playerPosition(), Gt(200));
    EXPECT_EVENTUALLY(colorOf("videoFrames").lightness(), Gt(60));
    const auto fetches = server.requestCount("GET /uploads/videos/*");

    const auto token = apiClientProvider().token();
    server.expireTokens();
    // A fresh request meets the expired token and makes the client renew it while the video plays;
    // the next line proves that the token did change.
    ASSERT_TRUE(await(apiClientProvider().get("user/me", {.fresh = true})).isSuccess());
    ASSERT_NE(apiClientProvider().token(), token);

    auto position = playerPosition();
    // From 250 the goal is 1250; from 7000 it is 7500 and not 8000, as the cap holds it down.
    const auto goal = std::min<qint64>(position + 1000, 7500);
    EXPECT_TRUE(waitUntil([&] {
        // The exchange stores the new position and yields the one from the poll before, so each
        // poll is compared with the last. Going from 250 to 400 passes, while a player opened
        // again would fall back towards 0 and fail.
        EXPECT_GE(playerPosition(), std::exchange(position, playerPosition()))
            << "the player was opened again";
        return position >= goal;
    }));
    EXPECT_EQ(server.requestCount("GET /uploads/videos/*"), fetches);
}

TEST_F(Viewer, ABrokenVideoSaysSoAndAGoodOnePausesAndSeeks)
{
    bobSendsVideo(demo("video.mp4"));
    bobSendsVideo(noiseBytes(20'000));
    openAsAlice();
    // The first row is the newest message, here the noise that cannot be played; Left then leads
    // to the good video sent before it.
    ChatMedia::open(messageListProvider(chatId)->rows().first(), true);
    item("Load failed. Tap to retry.");
    screenshots("video-failed");

    press(Qt::Key_Left);
    ASSERT_EVENTUALLY(playerPosition(), Gt(0));
    press(Qt::Key_Space);
    item("Play");
    click("Playback position");
    EXPECT_EVENTUALLY(playerPosition(), AllOf(Gt(3500), Lt(4500)));
    screenshots("video-paused");
    click("Play");
    // 4600 lies above the range allowed for the seek, so only playback that has resumed can get
    // there.
    EXPECT_EVENTUALLY(playerPosition(), Gt(4600));
}

TEST_F(Viewer, AChatsVideoOpenedByItselfTellsItsTimeInTwoDigitMinutes)
{
    bobSendsVideo(demo("video.mp4"));
    openAsAlice();
    ChatMedia::open(messageListProvider(chatId)->rows().first(), false);
    // Two digits are required for the minutes, and "00:00" does not match, so a length that is not
    // known yet keeps the check waiting.
    EXPECT_EVENTUALLY(QRegularExpression("^00:0[1-9]$").match(textOf("videoLength")).hasMatch(), true);
}

TEST_F(Viewer, OtherPagesShowAListOfPhotosOrAFileThatTheyDownload)
{
    signIn("alice");
    // The start index counts from 0, so 1 opens the blue picture and Previous leads to the red
    // one.
    Viewers::showPhotos({upload("images", "a.png", encodedPicture({40, 30}, Qt::red)),
                         upload("images", "b.png", encodedPicture({40, 30}, Qt::blue))},
                        1);
    EXPECT_EVENTUALLY(colorOf("photo"), LooksLike(Qt::blue));
    click("Previous");
    EXPECT_EVENTUALLY(colorOf("photo"), LooksLike(Qt::red));
    window().close();
    waitUntilGone("photo");

    // Nothing creates this file, so the preview has to fall back to its notice.
    router().show(popupPage("Jorvex.Viewer/FilePreview",
                            {{"name", "clip.mp4"}, {"isVideo", true}, {"file", scratchPath("gone.mp4")}}));
    item("This format cannot be previewed. Go back and save the file.");
    router().show(
        dialogPage("Jorvex.Viewer/AssistantMediaPlaceholder", {{"isVideo", true}, {"failed", true}}));
    item("Video unavailable");
}

} // namespace
} // namespace jorvex
