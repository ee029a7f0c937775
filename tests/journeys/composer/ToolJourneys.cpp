/*
 * Exercises what the composer's tools add to a message: emoji, custom emoji, screenshots, cards
 * and the file dialog. The common thread is the unsent text and drafts, which must survive each
 * tool. Some steps go through the interface, while others raise the conversation's requests or
 * call the composition directly. The capture channel is answered by the test itself, so it decides
 * when and how a capture ends.
 */
#include "ComposerJourney.h"
#include "channel/Names.h"
#include "core/utils/Directories.h"
#include "core/utils/Text.h"
#include "features/chat/composer/Composition.h"
#include "shared/files/FileChooser.h"
#include "support/media/MediaTest.h"

namespace jorvex {
namespace {

using ComposerTool = ComposerJourney;

TEST_F(ComposerTool, APickedEmojiGoesAloneOrJoinsACaptionOrAnEdit)
{
    // Waits for focus to return to the input after Escape, because the Return pressed next goes to
    // whatever has focus.
    const auto pickJoy = [&] {
        click("composer > Emoji");
        click("EmojiPicker > 😂");
        screenshots("composer-emoji");
        press(Qt::Key_Escape);
        EXPECT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);
    };
    openPrivateChat();
    send("first");
    type("unsent");
    pickJoy();
    // With plain text and no drafts the emoji leaves as its own message and the text stays.
    EXPECT_EQ(typed(), "unsent");

    context().startEdit(row("first"));
    pickJoy();
    press(Qt::Key_Return);
    // The edit happened after the lone emoji was sent, yet the edited message keeps its place and
    // comes first.
    EXPECT_EVENTUALLY(sentTexts(), ElementsAre("first😂", "😂"));

    emit context().requests()->filesDropped({QUrl::fromLocalFile(writeFile("a.txt", "a"))});
    item("drafts");
    pickJoy();
    // Ending the edit gave "unsent" back. With a file waiting, the emoji now joins the text
    // instead of being sent.
    EXPECT_EQ(typed(), "unsent😂");
}

TEST_F(ComposerTool, ACustomEmojiIsSentAsAPictureOrSaysWhyNot)
{
    server.setSetting("max_image_size", 1);
    openPrivateChat();
    // Reached through the composer's properties, so the chat must be open by now. Calling the
    // composition directly lets the test pick any local path.
    auto* composition =
        item("composer").property("item").value<QObject*>()->property("composition").value<Composition*>();
    const auto pick = [&](const QString& path) {
        composition->pickEmoji({.picture = MediaReference::localFile(path)});
    };
    const auto gif = writeFile("dance", contentOf(":/assets/demo/bounce.gif"));
    type("unsent");

    pick(scratchPath("gone.png"));
    item("Custom emoji file was not found");
    // The GIF plus a whole MiB of padding is certain to exceed the limit of 1, while its opening
    // bytes still mark it as a GIF.
    pick(writeFile("huge", contentOf(gif) + QByteArray(MiB, 0)));
    item("This GIF is too large");
    click("Got it");
    click("Burn after read");
    pick(gif);
    item("Turn off disappearing messages first");
    click("Burn after read");

    pick(gif);
    // A single message shows that the three refused picks before it sent nothing.
    ASSERT_EVENTUALLY(sent(), SizeIs(1));
    EXPECT_EQ(sent()[0].content.value("media")["size"].toInteger(), contentOf(gif).size());
    EXPECT_EQ(typed(), "unsent");

    emit context().requests()->filesDropped({QUrl::fromLocalFile(gif)});
    item("drafts");
    pick(gif);
    item("Send the photo first, then send the custom emoji.");
}

TEST_F(ComposerTool, AScreenshotBecomesADraftOrIsForwardedFromTheEditor)
{
    const auto carol = server.as("carol").chatWith("alice");
    server.as("carol").sendText(carol, "Hi");
    openPrivateChat();
    QList<std::pair<bool, channel::Reply>> captures;
    // Stores each call with its reply instead of answering, so a capture stays pending until the
    // test replies.
    messenger.setHandler(channel::captureChannel, [&](const channel::MethodCall& call, channel::Reply reply) {
        captures.append({call.arguments.toMap()["hideWindow"].toBool(), reply});
    });
    const auto region = channel::MethodResult::success(encodedPicture({320, 200}, Qt::darkBlue));

    click("Screenshot");
    click("Screenshot");
    // Two clicks give one call: while a capture is pending, another is not started.
    ASSERT_THAT(captures, ElementsAre(Key(false)));
    // The error ends the pending capture, which lets the next click start a new one.
    captures.last().second(channel::MethodResult::error("capture_failed", {}));
    item("Cannot capture this desktop. Return to the desktop and retry (capture_failed).");

    click("Screenshot options");
    screenshots("composer-capture-options");
    click("desktop-capture-hide");
    click("Screenshot");
    ASSERT_THAT(captures, ElementsAre(Key(false), Key(true)));
    captures.last().second(region);
    click("Add to Message");
    item("draft:screenshot.png");

    click("Screenshot");
    // last() is the capture started by the click just above; the earlier replies have been used.
    captures.last().second(region);
    click("Forward Screenshot");
    click("destinationPicker > Carol");
    item("Forward this image to*");
    press(Qt::Key_Return);
    waitUntilGone("screenshot-canvas");
    EXPECT_EQ(server.chat(carol).messages.back().type, devserver::messageType::image);
    // The one draft left is from Add to Message. The forwarded picture went to Carol and neither
    // joined the drafts nor reached Bob's chat.
    EXPECT_THAT(findAll("draft:*"), SizeIs(1));
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ComposerTool, WhatIsBeingWrittenOutlastsASidePanelASelectionAndACard)
{
    openGroup("alice", {"bob"});
    type("unsent");
    emit context().requests()->filesDropped({QUrl::fromLocalFile(writeFile("a.txt", "a"))});
    item("drafts");
    context().openUserProfile(server.userId("bob"), "Bob", {});
    item("panelPane");
    desktopSelectionProvider().closeCurrent();

    click("composerInput");
    // One lookup serves both calls, so leaving selection does not depend on finding the composer
    // while selection is on.
    auto& conversation = context();
    conversation.setSelecting(true);
    // Neither the "!" nor the Return may reach the draft during selection; the checks at the end
    // would show a changed text or an extra message.
    type("!");
    press(Qt::Key_Return);
    conversation.setSelecting(false);

    click("composerTools");
    click("Group card");
    click("identityCardPicker > Hikers");
    item("Send group card");
    press(Qt::Key_Return);
    item("名片已发送");
    // The card is the sole message, so confirming it with Return sent neither the text nor the
    // file.
    EXPECT_THAT(sent(), ElementsAre(Field(&devserver::Message::type, devserver::messageType::contact)));
    EXPECT_EQ(typed(), "unsent");
    EXPECT_TRUE(shows("draft:a.txt"));
}

TEST_F(ComposerTool, TheFileDialogAnswersAndAsksBeforeItReplaces)
{
    // The old HOME is captured before it is replaced, and the guard restores it however the test
    // ends, since the environment is shared by the whole process.
    const auto restoreHome = qScopeGuard([home = qgetenv("HOME")] { qputenv("HOME", home); });
    qputenv("HOME", ensureDirectory(scratchPath("home")).toLocal8Bit());
    const auto notes = writeFile("home/notes.txt", "x");
    startClient();
    item("username");
    auto& chooser = fileChooserProvider();

    // The request is awaited only after the clicks, because the dialog has to be worked while it
    // is pending.
    const auto cancelled = chooser.pickFiles({});
    click("Cancel");
    EXPECT_THAT(await(cancelled), IsEmpty());
    const auto picked = chooser.pickFiles({.multiple = true});
    click("notes.txt");
    click("Open");
    EXPECT_THAT(await(picked), ElementsAre(notes));

    const auto fresh = chooser.pickSaveTarget("../new.txt");
    click("Save");
    // The suggested name tries to climb out of the folder. The result must lie inside home, under
    // the name safeFileName makes of it.
    EXPECT_EQ(await(fresh), scratchPath("home/" + safeFileName("../new.txt")));
    // notes.txt already exists in home, so Save leads to a question first, which new.txt did not.
    const auto replacing = chooser.pickSaveTarget("notes.txt");
    click("Save");
    item("Replace the file?");
    press(Qt::Key_Escape);
    EXPECT_EQ(await(replacing), "");
}

} // namespace
} // namespace jorvex
