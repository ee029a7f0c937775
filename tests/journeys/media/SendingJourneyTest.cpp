/*
 * Alice's window sends media to a development server, and the same window then becomes Bob's to
 * check what arrived. Bob's opening text goes out before Alice opens the chat. Faults on the
 * server hold an upload, lose its answer or refuse it; a hold or a lasting refusal has to be
 * lifted before the step that expects the send to succeed.
 */
#include "MediaJourney.h"
#include "core/services/media/upload/DesktopFileUpload.h"
#include "shared/attachments/ChatAttachment.h"
#include "support/sound/FakeAudio.h"

namespace jorvex {
namespace {

class SendingMedia : public MediaJourney {
protected:
    void becomeBob()
    {
        switchTo("bob");
        openChat("Alice");
    }

    FakeAudio& audio = FakeAudio::install();
};

TEST_F(SendingMedia, AliceSendsOneOfEachAndChangesChatAtOnceAndBobOpensThem)
{
    server.as("carol").sendText(server.as("carol").chatWith("alice"), "Hello");
    bob.sendText(chatId, "Send me everything");
    openAsAlice();
    resize(1100, 1100);
    // The hold counts five requests, as many as the sends below, so they are still unfinished when
    // the chat changes.
    server.faults().hold("POST /upload/*", 5);
    auto messages = messageListProvider(chatId);
    const QList sends{
        messages->sendImageMessage(writeFile("photo.jpg", demo("photo.jpg")), {.caption = "Sunrise"}),
        messages->sendImageMessage(writeFile("bounce.gif", demo("bounce.gif"))),
        messages->sendVideoMessage(writeFile("video.mp4", demo("video.mp4"))),
        messages->sendVoiceMessage(writeFile("voice.m4a", demo("voice.m4a")), 4000),
        messages->sendFileMessage(writeFile("plan.txt", "Leave at seven"), "plan.txt")};
    // Gives up the test's own handle on the list, so that it is not what keeps the sends going
    // once the chat is left.
    messages = {};
    screenshots("media-sending");
    openChat("Carol");
    // Clearing ends the hold for later requests, and the release lets the waiting ones go on;
    // without it the awaits below would not see the sends finish.
    server.faults().clear();
    server.faults().release();
    for (const auto& send : sends)
        EXPECT_EQ(await(send).outcome, SendResult::Outcome::sent);

    becomeBob();
    resize(1100, 1100);
    item("Sunrise");
    screenshots("media-received");
    click("imageBubble");
    EXPECT_EVENTUALLY(item("photo").property("naturalSize"), QSize(1280, 800));
    screenshots("viewer-photo");
    press(Qt::Key_Escape);

    click("gifBubble");
    EXPECT_EVENTUALLY(item("ConversationMediaViewer > gif").property("hasImage"), true);
    press(Qt::Key_Escape);

    click("videoBubble");
    EXPECT_EVENTUALLY(playerPosition(), Gt(200));
    click("Close");

    click("voiceBubble");
    item("Pause voice message");
    EXPECT_THAT(audio.playing, SizeIs(1));

    click("fileBubble");
    item("downloaded");
    click("fileBubble");
    // The first click downloaded the file and this second one opens it. The next line reads the
    // first entry, so an empty list must stop the test here.
    ASSERT_EVENTUALLY(desktop.launched, SizeIs(1));
    EXPECT_EQ(contentOf(desktop.launched.first()), "Leave at seven");
}

TEST_F(SendingMedia, ALargeFileArrivesWholeThoughAChunkIsDropped)
{
    bob.sendText(chatId, "Send me the archive");
    openAsAlice();
    const auto bytes = noiseBytes(chunkedFileThreshold + 12'345);
    // The server counts the chunk whose answer is lost, and the client sends it again: 13 + 1 = 14
    // requests.
    server.faults().dropAnswer("POST /upload/desktop-chunk");
    const auto sent = messageListProvider(chatId)->sendFileMessage(writeFile("all.zip", bytes), "all.zip");
    ASSERT_TRUE(waitUntil([&] { return sent.isDone(); }, 120s));
    ASSERT_EQ(sent.result().outcome, SendResult::Outcome::sent);
    EXPECT_EQ(server.requestCount("POST /upload/desktop-chunk"), 14) << "thirteen chunks, one of them twice";
    server.clearLogs();

    becomeBob();
    click("fileBubble");
    ASSERT_TRUE(waitUntil([&] { return shows("downloaded"); }, 120s));
    const auto& message = messageListProvider(chatId)->rows().first();
    const auto hashOf = [](const QByteArray& data) {
        return QCryptographicHash::hash(data, QCryptographicHash::Md5);
    };
    // Comparing digests makes a mismatch print two short values instead of the whole archive.
    EXPECT_EQ(hashOf(contentOf(ChatAttachment(message.mediaUrl, message.fileName).file())), hashOf(bytes));
}

TEST_F(SendingMedia, APhotoThatFailedIsSentAgain)
{
    bob.sendText(chatId, "Send me a photo");
    openAsAlice();
    server.faults().failWith("POST /upload/image", 400, devserver::Faults::always);
    await(messageListProvider(chatId)->sendImageMessage(writeFile("photo.jpg", demo("photo.jpg"))));
    item("status-failed");
    screenshots("media-failed");

    server.faults().clear();
    click("Resend");
    waitUntilGone("status-failed");
    // Bob's text is 1 and the resent photo 2, so the failed attempt left no message of its own.
    EXPECT_EVENTUALLY(server.chat(chatId).lastSeq(), 2);
}

} // namespace
} // namespace jorvex
