/*
 * Drives files into the composer by drop, file chooser and clipboard, then compares the drafts
 * shown with what reaches the server. The fixture turns paths into real drag events on the window
 * and puts a scripted chooser in place, so a test fills the chooser's list before the click that
 * asks for it. Drafts stay local until send is clicked. The kinds of the sent messages, oldest
 * first, then show whether the batch stayed whole and in order.
 */
#include "ComposerJourney.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/host/Host.h"
#include "support/media/MediaTest.h"

#include <QClipboard>
#include <QMimeData>

namespace jorvex {
namespace {

namespace kind = devserver::messageType;

class Attaching : public ComposerJourney {
protected:
    // Sends the enter and the release straight to the window, at a point 200 pixels above the
    // composer's centre. The enter goes first because Qt Quick hands a drop to items that accepted
    // the drag. sendEvent delivers before it returns, so the mime data can live on the stack.
    void drop(const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        QMimeData data;
        data.setUrls(urls);
        const auto point = rectOf("composer").center().toPoint() - QPoint(0, 200);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window(), &enter);
        QDropEvent release(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window(), &release);
    }

    QList<int> sentKinds()
    {
        QList<int> kinds;
        for (const auto& message : sent())
            kinds.append(message.type);
        return kinds;
    }

    ScriptedFileChooser& chooser = ScriptedFileChooser::install();
};

TEST_F(Attaching, ABatchArrivesWholeAndInOrderAfterItsChatIsLeft)
{
    const auto gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACH5BAAAAAAALAAAAAABAAEAAAICRAEAOw==");
    const auto clip = scratchPath("clip.mp4");
    runProgram("ffmpeg", {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=d=1:s=160x120", "-pix_fmt",
                          "yuv420p", clip});
    // Made before sign-in, and its id is kept because the test moves to this chat halfway through
    // the send.
    const auto other = server.as("carol").chatWith("alice");
    openPrivateChat();
    chooser.files = {clip, writeFile("photo.png", encodedPicture({300, 200}, Qt::darkCyan))};
    click("Photos and videos");
    // Seeing the last picked draft before dropping more keeps the picked files ahead of the
    // dropped ones, which the final order relies on.
    item("draft:photo.png");
    drop({writeFile("nameless", gif), writeFile("mistake.txt", "x"),
          writeFile("Quarterly report 2025.pdf", "%PDF")});
    item("draft:mistake.txt");
    type("From the");
    // With drafts waiting, Return breaks the line instead of sending: the caption becomes "From
    // the\ntrip" and takes a click on send.
    press(Qt::Key_Return);
    type("trip");
    screenshots("composer-drafts");
    click("draft:mistake.txt > Remove");

    // The hold must be in place before the click. It keeps the video upload pending, so the batch
    // is still under way when the chat is left.
    server.faults().hold("POST /upload/video*");
    click("send");
    EXPECT_FALSE(shows("drafts"));
    EXPECT_EQ(typed(), "");
    // Waits until the upload has reached the server, otherwise leaving the chat might come before
    // the send has begun.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    open("Carol", other);
    server.faults().release();

    // Five drafts less the removed mistake.txt leave clip, photo, nameless and report, in that
    // order. The caption travels with the photo, the second message, not with the video.
    ASSERT_EVENTUALLY(sentKinds(), ElementsAre(kind::video, kind::image, kind::image, kind::file));
    EXPECT_THAT(sentTexts(), ElementsAre("", "From the\ntrip", "", ""));
    // The file is called "nameless" and has no extension, so its type has to come from its bytes.
    EXPECT_EQ(sent()[2].content.value("media")["mime_type"].toString(), "image/gif");
    EXPECT_EQ(sent()[3].content.value("file")["name"].toString(), "Quarterly report 2025.pdf");
}

TEST_F(Attaching, EachBadFileIsNamedAndTheRestStay)
{
    server.setSetting("desktop_max_file_size", 1);
    openPrivateChat();
    const std::pair<QString, QString> refusals[] = {
        {writeFile("empty.txt", ""), "Cannot read the file: empty.txt"},
        {scratchPath("vanished.txt"), "Cannot read the file: vanished.txt"},
        {writeFile("corrupt.png", "no picture"), "Cannot read the file: corrupt.png"},
        {writeFile("game.APK", "PK"), "Android packages cannot be sent"},
    };
    // One file per drop ties each message to its file. vanished.txt is a path that was never
    // written, corrupt.png holds plain text, and the upper-case APK shows that the extension is
    // matched whatever its case.
    for (const auto& [path, message] : refusals) {
        drop({path});
        item(message);
    }
    EXPECT_FALSE(shows("drafts"));

    // The middle file has 3 * MiB / 2 bytes, shown as 1.5MB against the limit of 1MB. It stands
    // between two good files to show that refusing it drops neither neighbour.
    chooser.files = {writeFile("a.txt", "a"), writeFile("big.bin", QByteArray(3 * MiB / 2, 'x')),
                     writeFile("b.txt", "b")};
    click("composer > File");
    item("Current file size is 1.5MB, exceeding the 1MB limit*");
    screenshots("composer-too-large");
    click("Got it");
    fill("composerInput", "Both files");
    click("send");
    // Beside plain files the text goes as a message of its own, ahead of them, unlike the caption
    // that travels with a picture.
    EXPECT_EVENTUALLY(sentKinds(), ElementsAre(kind::text, kind::file, kind::file));
}

TEST_F(Attaching, APastedPictureWaitsForSendAndAGroupMayForbidIt)
{
    openGroup("bob", {"alice"});
    QGuiApplication::clipboard()->setImage(QImage::fromData(encodedPicture({40, 30}, Qt::red)));
    press(Qt::Key_V, Qt::ControlModifier);
    item("draft:clipboard.png");
    // The second paste happens with the input out of focus: it must still add a draft and bring
    // the focus back.
    item("composerInput").setFocus(false);
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EVENTUALLY(findAll("draft:clipboard.png"), SizeIs(2));
    EXPECT_TRUE(item("composerInput").hasActiveFocus());

    // Changes the rule on the server, makes the client fetch the chat again and waits until its
    // copy agrees. Without the wait the next click could still meet the old rule.
    const auto allowMedia = [&](bool allowed) {
        server.chat(chatId).canSendMedia = allowed;
        invalidateChatDetail(chatId);
        ASSERT_EVENTUALLY(context().chat()->canSendMedia, allowed);
    };
    allowMedia(false);
    click("composer > File");
    click("send");
    // The expected wording is taken from the client's own chat, which has a restriction to give
    // because media was just forbidden.
    item(*context().chat()->outgoingRestriction({}, true));
    EXPECT_THAT(chooser.requests, IsEmpty());
    EXPECT_TRUE(shows("drafts"));

    // The drafts wait through an edit, so the group's rule on media does not stop it.
    context().messages().sendTextMessage("Red or blue", {});
    // row() waits for the server's confirmation, so this edit starts on a stored message.
    context().startEdit(row("Red or blue"));
    type("?");
    press(Qt::Key_Return);
    EXPECT_EVENTUALLY(sentTexts(), Contains("Red or blue?"));
    EXPECT_FALSE(context().editTarget());
    EXPECT_THAT(findAll("draft:clipboard.png"), SizeIs(2));

    allowMedia(true);
    click("send");
    // The edited text keeps its earlier place, so the pictures follow it and index 1 below is the
    // first one, 40 pixels wide.
    ASSERT_EVENTUALLY(sentKinds(), ElementsAre(kind::text, kind::image, kind::image));
    EXPECT_EQ(sent()[1].content.value("media")["width"].toInt(), 40);
}

} // namespace
} // namespace jorvex
