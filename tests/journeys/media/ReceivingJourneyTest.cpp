#include "MediaJourney.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "domain/chat/messages/CountdownClock.h"
#include "domain/chat/models/ChatCountdown.h"
#include "domain/chat/models/GifTimeline.h"
#include "features/chat/cards/IdentityCards.h"
#include "shared/media/ImageSurface.h"
#include "shared/media/Picture.h"
#include "support/sound/FakeAudio.h"
#include "tools/devserver/model/Transcription.h"

#include <QClipboard>

namespace jorvex {
namespace {

using ReceivingMedia = MediaJourney;

TEST_F(ReceivingMedia, AProgramIsRevealedAndNeverRunAndAPackageIsNotEvenFetched)
{
    bobSendsFile("app.apk", "PK");
    bobSendsFile("..\\..\\setup.exe", "MZ");
    openAsAlice();
    click("app.apk");
    item("App package downloads and sharing are unavailable in this build.");
    EXPECT_EQ(server.requestCount("GET /uploads/files/*"), 0);

    // The first click on the program loses its answer, the second downloads it, and the third
    // reveals it in its folder. launched must stay empty throughout.
    server.faults().dropAnswer("GET /uploads/files/*");
    click("..\\..\\setup.exe");
    item("Download failed. Please try again.");
    click("..\\..\\setup.exe");
    item("downloaded");
    click("..\\..\\setup.exe");
    ASSERT_EVENTUALLY(desktop.revealed, SizeIs(1));
    // The name sent contains parent folders. Only its last part may reach the disk, or the sender
    // could choose where the file lands.
    EXPECT_EQ(QFileInfo(desktop.revealed.first()).fileName(), "setup.exe");
    EXPECT_THAT(desktop.launched, IsEmpty());

    // A click on a file already downloaded asks the server again: after the refusal the
    // "downloaded" mark goes, and the file is not revealed a second time.
    server.faults().failWith("GET /uploads/files/*", 403);
    click("..\\..\\setup.exe");
    waitUntilGone("downloaded");
    settle();
    EXPECT_THAT(desktop.revealed, SizeIs(1));
}

TEST_F(ReceivingMedia, APictureOnAStrangersHostIsNeitherFetchedNorShown)
{
    // One address is a Windows network share and the other a web host that is not the server's.
    // Both must be turned down before a request is made.
    const auto shared =
        bobSends(WireType::image, {{"media", QJsonObject{{"url", "\\\\host\\share\\x.png"}}}});
    const auto foreign =
        bobSends(WireType::image, {{"media", QJsonObject{{"url", "https://stranger.example/p.png"}}}});
    const auto own = bobSendsPicture("a.png", encodedPicture({40, 30}, Qt::green));
    openAsAlice();
    // Waiting for the picture on the own server first proves that loading works, so the empty
    // thumbnails below are refusals and not merely slow.
    EXPECT_EVENTUALLY(item("message-" + own + " > thumbnail").property("hasImage"), true);
    for (const auto& id : {shared, foreign}) {
        const auto& thumbnail = item("message-" + id + " > thumbnail");
        EXPECT_EQ(thumbnail.property("status").toInt(), Picture::Null) << qPrintable(id);
        EXPECT_FALSE(thumbnail.property("hasImage").toBool());
    }
    screenshots("picture-unavailable");
}

TEST_F(ReceivingMedia, APictureFileIsPreviewedAndAFileWithoutAnApplicationOffersItsPath)
{
    bobSendsFile("scan.png", encodedPicture({40, 30}, Qt::blue));
    bobSendsFile("notes.txt", "notes");
    desktop.hasApplication = false;
    openAsAlice();
    for (const auto* name : {"scan.png", "notes.txt"})
        click(name);
    ASSERT_EVENTUALLY(findAll("downloaded"), SizeIs(2));

    click("notes.txt");
    click("Copy file path");
    item("Path copied");
    // Reading the file at the copied path shows that the path is real and leads to the downloaded
    // bytes.
    EXPECT_EQ(contentOf(QGuiApplication::clipboard()->text()), "notes");

    click("scan.png");
    EXPECT_EVENTUALLY(colorOf("photo"), LooksLike(Qt::blue));
    click("Share image");
    EXPECT_THAT(desktop.revealed, SizeIs(1));
}

TEST_F(ReceivingMedia, AVoiceNotePlaysAloneAndTurnsIntoText)
{
    auto& audio = FakeAudio::install();
    const QJsonObject voice{{"url", upload("voices", "a.m4a", demo("voice.m4a"))}, {"duration", 4900}};
    bobSends(WireType::voice, {{"voice", voice}});
    openAsAlice();
    // A duration of 4900 is cut down to whole seconds, not rounded up to 0:05.
    EXPECT_EQ(item("voiceTime").property("text"), "0:04");

    // While a call owns the audio, the click is refused with a message. Ownership is given back
    // before the next step, or the download fault would never be reached.
    notificationSoundServiceProvider().setCallOwnsAudio(true);
    click("voiceBubble");
    item("Voice messages cannot play during a call.");
    notificationSoundServiceProvider().setCallOwnsAudio(false);
    server.faults().failWith("GET /uploads/voices/*", 404);
    click("voiceBubble");
    item("Playback failed. Please try again.");
    click("voiceBubble");
    item("Pause voice message");

    // A server without transcription says so, and a retry would be no use.
    click("voiceText");
    item("Transcription is not available");
    screenshots("voice-transcript-unavailable");
    click("Hide");
    waitUntilGone("transcript");
    // Giving the server a text makes transcription available. The 400 that follows is then a
    // passing failure, which offers a retry, unlike the answer above.
    server.backend().state<devserver::Transcription>().text = "Meet me at the north gate at half past seven.";
    server.faults().failWith("POST /message/voice/transcribe", 400);
    click("voiceText");
    item("Transcription failed. Please try again.");
    click("Retry");
    item("Meet me at the north gate at half past seven.");
    screenshots("voice-transcript");
    click("Hide");
    waitUntilGone("transcript");
    rightClick("voiceBubble");
    click("Transcribe");
    item("Meet me at the north gate at half past seven.");

    // After all the clicks on the bubble there is one player and no more, and reading the
    // transcript has not stopped it. Closing the conversation must.
    ASSERT_THAT(audio.playing, SizeIs(1));
    desktopSelectionProvider().closeCurrent();
    EXPECT_EVENTUALLY(audio.playing, IsEmpty());
}

/// A row of the list that leaves the view passes to a message of its kind that comes in.
using HandedOnRow = MediaJourney;

TEST_F(HandedOnRow, AVoiceBubbleStopsAndClosesWhatItHadForTheMessageBefore)
{
    auto& audio = FakeAudio::install();
    server.backend().state<devserver::Transcription>().text = "Meet me at the north gate at half past seven.";
    const QJsonObject voice{{"url", upload("voices", "a.m4a", demo("voice.m4a"))}, {"duration", 4900}};
    QString newest;
    // Forty notes are more than the view holds, so scrolling away from the newest frees its row
    // for an older message.
    for (int number = 0; number < 40; ++number)
        newest = "message-" + bobSends(WireType::voice, {{"voice", voice}});
    openAsAlice();
    click(newest + " > voiceBubble");
    item("Pause voice message");
    click(newest + " > voiceText");
    item("Meet me at the north gate at half past seven.");

    auto& row = scrollUntilHandedOn(newest, -500);
    EXPECT_EVENTUALLY(audio.playing, IsEmpty());
    EXPECT_FALSE(shows("transcript"));
    // While a transcript is open this label reads "Hide". Back at "Text", the row no longer
    // carries the former message's state.
    EXPECT_EQ(row.findChild<QQuickItem*>("voiceText")->property("text").toString(), "Text");
}

TEST_F(HandedOnRow, AnOwnPictureIsKeptWhileItsNewAddressLoadsButNotForAnotherMessage)
{
    auto alice = server.as("alice");
    QHash<QString, QColor> colors;
    QString newest;
    for (int number = 0; number < 40; ++number) {
        // Hues 9 degrees apart give 40 different colours, from 0 to 351. From hue 0 to 9, green
        // rises from about 43 to 67, far beyond the 3 steps LooksLike allows, so a neighbour's
        // picture is noticed.
        const auto color = QColor::fromHsv(number * 9, 200, 200);
        const QJsonObject media{
            {"url", upload("images", QString("%1.png").arg(number), encodedPicture({40, 30}, color))}};
        const QJsonObject picture{{"type", int(WireType::image)}, {"content", QJsonObject{{"media", media}}}};
        newest = "message-" + alice.sendText(chatId, {}, picture)["msg_id"].toString();
        colors.insert(newest, color);
    }
    openAsAlice();
    EXPECT_EVENTUALLY(item(newest + " > thumbnail").property("hasImage"), true);
    // Each row shows its own message's picture, or none while that loads.
    const auto expectOwnPictures = [&] {
        for (auto* row : item("messageList").childItems()) {
            const auto* thumbnail = row->isVisible() ? row->findChild<Picture*>("thumbnail") : nullptr;
            if (thumbnail && thumbnail->hasImage())
                EXPECT_THAT(thumbnail->image().pixelColor(20, 15), LooksLike(colors.value(row->objectName())))
                    << qPrintable(row->objectName());
        }
    };

    // With the answers held, a row handed on has no picture of its own yet, and the check run
    // during the scroll catches one left over from the message before.
    server.faults().hold("GET /uploads/images/*", devserver::Faults::always);
    const auto& row = scrollUntilHandedOn(newest, -500, expectOwnPictures);
    EXPECT_GT(server.faults().heldCount(), 0);
    // The fault is lifted before the waiting answers are let go, so that requests made from here
    // on are not held as well.
    server.faults().clear();
    server.faults().release();
    EXPECT_EVENTUALLY(row.findChild<Picture*>("thumbnail")->hasImage(), true);
    expectOwnPictures();
}

TEST_F(ReceivingMedia, AGifIsAtTheFrameOfTheServersClockAndACountdownEnds)
{
    const auto bytes = demo("bounce.gif");
    // The decoder only moves forwards, so each call starts a new one and skips index frames:
    // frameAt(0) is the first picture and frameAt(19) the last of twenty.
    const auto frameAt = [&](int index) {
        ImageDecoder decoder(bytes, {});
        for (int skipped = 0; skipped < index; ++skipped)
            decoder.next();
        return decoder.next().image;
    };
    bob.sendText(chatId, "Look");
    openAsAlice();

    // From here time moves only through advance(), so the frame that is due cannot change between
    // working it out and comparing it.
    Clock::freeze();
    const auto looping = bobSendsPicture("a.gif", bytes);
    const auto& gif = static_cast<ImageSurface&>(item("gif"));
    // Advancing by 0 ms at each poll lets work that is already due run without moving the time.
    const auto eventually = [](const std::function<bool()>& condition) {
        return waitUntil([&] { return Clock::advance(0ms), condition(); });
    };
    ASSERT_TRUE(eventually([&] { return gif.hasImage(); }));
    const auto sentAt = messageListProvider(chatId)->rows().first().createdAt;
    // Twenty frames of 50 ms each.
    const auto dueFrame = [&] { return int(sentAt.msecsTo(countdownClockProvider()->now()) % 1000 / 50); };
    for (const auto later : {30'525ms, 700ms}) {
        Clock::advance(later);
        const auto due = frameAt(dueFrame());
        EXPECT_TRUE(eventually([&] { return gif.image() == due; })) << dueFrame();
    }

    // The first GIF has to go before the second comes, or "gif" would name two items.
    accepted(bob.post("/message/revoke", {{"chat_id", chatId}, {"msg_id", looping}}));
    waitUntilGone("gif");
    server.faults().failWith("GET /uploads/images/*", 404);
    bobSendsPicture("b.gif", bytes, countdownGifCaption("Ready?"));
    ASSERT_TRUE(eventually([&] { return shows("Reload GIF"); }));
    // The countdown runs from the message and not from the moment its picture loads. Two seconds
    // outlast its twenty frames of 50 ms, so the reload goes straight to the last frame.
    Clock::advance(2s);
    click("Reload GIF");
    ASSERT_TRUE(eventually([&] { return shows("Ended"); }));
    item("Ready?");
    EXPECT_EQ(static_cast<ImageSurface&>(item("gif")).image(), frameAt(19));
}

TEST_F(ReceivingMedia, TheTimeOnAWhitePictureStandsOnADarkPillAndThePictureHasAFrame)
{
    bob.sendText(chatId, "Look");
    openAsAlice();
    bobSendsPicture("white.png", encodedPicture({400, 300}, Qt::white));
    EXPECT_EVENTUALLY(item("thumbnail").property("hasImage"), true);
    screenshots("white-picture");
    const auto& pill = item("metaPill");
    const auto screen = window().grabWindow();
    // Three pixels in from the left edge at half height, the point falls on the pill itself and
    // not on the digits.
    const auto besideTheTime = pill.mapToScene({3, pill.height() / 2}).toPoint();
    EXPECT_LT(screen.pixelColor(besideTheTime).lightness(), 200) << "white on white";
    const auto& picture = item("pictureFrame");
    // A fifth of a pixel below the top edge, the point still hits the thin frame and not the white
    // picture within it.
    const auto edge = picture.mapToScene({picture.width() / 2, 0.2}).toPoint();
    EXPECT_LT(screen.pixelColor(edge).lightness(), 250) << "a white picture melts into a white page";
}

TEST_F(ReceivingMedia, AGifThatItsDecoderCountsOtherwiseOffersAReload)
{
    // A stray byte between two frames ends the decoder's count there, but not the timeline's.
    auto bytes = demo("bounce.gif");
    // In a GIF, 0x2C opens an image and 0x21 0xF9 the control block ahead of a frame, so the first
    // such block after the first image marks where the second frame begins.
    const auto secondFrame = bytes.indexOf("\x21\xF9", bytes.indexOf("\x2C") + 1);
    ASSERT_GT(secondFrame, 0);
    bytes.insert(secondFrame, '\0');
    // Both counts are asserted before the window opens: the test means something only while the
    // timeline finds 20 frames and the decoder fewer.
    ASSERT_EQ(GifTimeline::parse(bytes).frameEndsMs.size(), 20);
    ASSERT_LT(ImageDecoder(bytes, {}).frameCount(), 20);

    bob.sendText(chatId, "Look");
    openAsAlice();
    bobSendsPicture("odd.gif", bytes);
    item("Reload GIF");
    screenshots("gif-reload");
}

TEST_F(ReceivingMedia, AGroupCardIsChosenSentAndFollowed)
{
    const auto hike = bob.createGroup("Weekend Hike", {"alice"});
    bob.createGroup("Book Club", {"alice"});
    // Alice is left out of this group, so its card has to lead her to join.
    const auto secret = server.as("carol").createGroup("Bakers", {"bob"});
    bob.sendText(chatId, "Which group?");
    openAsAlice();

    QObject caller;
    // The result is awaited only after the dialog has been worked, since awaiting it here would
    // leave nobody to choose a card.
    const auto picked = pickIdentityCard(&caller, true);
    item("identityCardPicker > Book Club");
    screenshots("card-picker");
    // The search has to ignore the outer spaces and the case to find "Weekend Hike".
    fill("cardSearch", " HIKE ");
    waitUntilGone("identityCardPicker > Book Club");
    click("identityCardPicker > Weekend Hike");
    item("PromptDialog");
    press(Qt::Key_Return);
    EXPECT_EQ(await(picked), (ContactCardInfo{.userId = "group:" + server.chat(hike).inviteToken,
                                              .nickname = "Weekend Hike"}));

    openGroupCard(&caller, "group:unknown");
    item("Cannot show this group card. Check your network or ask its sender.");
    // Approval comes first, as asking leaves Alice outside and Bob's chat open. The other way
    // round she would already be a member and there would be nothing to ask.
    for (const bool needsApproval : {true, false}) {
        server.chat(secret).joinApproval = needsApproval;
        const auto opened = openGroupCard(&caller, "group:" + server.chat(secret).inviteToken);
        item(needsApproval ? "Ask to join" : "Join group");
        press(Qt::Key_Return);
        await(opened);
        EXPECT_EQ(desktopSelectionProvider().chat().conversationId, needsApproval ? chatId : secret);
    }
}

} // namespace
} // namespace jorvex
