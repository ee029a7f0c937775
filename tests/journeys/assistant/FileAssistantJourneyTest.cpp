/*
 * Exercises the page on which a user passes notes and files between their own devices. The fixture
 * plays the other device by writing items straight into the test server's state, and the page must
 * then list, preview, open, save, forward or delete them. Where two clients matter, one process
 * takes turns as both by switching its profile folder. Checks reach past the window to the
 * server's items and read marks, and to the temporary folder where downloads are kept.
 */
#include "core/utils/Directories.h"
#include "support/attachments/RecordingLauncher.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Assistant.h"

#include <QDirIterator>

namespace jorvex {
namespace {

using devserver::addAssistantItem;
using devserver::Assistants;

class FileAssistantJourney : public Journey {
protected:
    // Time moves on by a minute first, so that no two items share a moment and their order is
    // plain.
    void addNote(const QString& text)
    {
        Clock::advance(1min);
        addAssistantItem(server.backend(), server.userId("alice"), "file-assistant",
                         {.deviceId = "phone", .text = text});
    }

    void openAssistant()
    {
        click("File transfer");
        item("fileAssistantPage");
    }

    /// A file that another device sent; returns its item's id.
    QString addFile(const QString& name, const QByteArray& bytes)
    {
        Clock::advance(1min);
        // The bytes are stored first, because the item refers to them by the path that this
        // returns.
        const auto path = devserver::storeUpload(server.backend(), "self/files", name, bytes);
        const auto id =
            addAssistantItem(server.backend(), server.userId("alice"), "file-assistant",
                             {.deviceId = "phone", .name = name, .path = path, .size = bytes.size()});
        return QString::number(id);
    }

    // Refers to the server's live state: a write through it changes what the client is served
    // next. Items run from oldest to newest, so last() is the latest.
    devserver::AssistantBox& box()
    {
        return server.backend().state<Assistants>().box(server.userId("alice"), "file-assistant");
    }

    /// A file whose bytes differ from place to place, so that a chunk in the wrong place shows.
    QString bigFile(const QString& name, qint64 length) const
    {
        QByteArray bytes(length, Qt::Uninitialized);
        // The first term alone repeats every 253 bytes; the second shifts the pattern by one every
        // 4096. Byte 0 is 0, byte 1 is 131, and byte 4096 is (536576 + 1) % 253 = 217. The 64-bit
        // index matters, as 97 MiB times 131 is beyond an int.
        for (qint64 at = 0; at < length; ++at)
            bytes[at] = char((at * 131 + at / 4096) % 253);
        return writeFile(name, bytes);
    }

    static QStringList filesIn(const QString& folder)
    {
        QStringList files;
        // Hidden files count too, so a leftover under a dotted name does not go unnoticed. A
        // folder that does not exist gives an empty list.
        for (QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             found.hasNext();)
            files.append(found.next());
        return files;
    }

    // A file that cannot be opened reads as empty.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Alice's client on the device whose folders these are: "profile" is the first one's, where she is still
    /// signed in.
    void startClientIn(const QString& name, bool signsIn)
    {
        // The running client stops before the folder changes, and the container restarts after it,
        // so that the new client's services start with the new profile. The language is set again
        // because the tests find many items by their English words.
        stopClient();
        qputenv("JORVEX_PROFILE_DIR", scratchPath(name).toUtf8());
        restartContainer();
        setLanguage(AppLanguage::en);
        if (signsIn)
            signIn("alice");
        else
            startClient();
    }
};

TEST_F(FileAssistantJourney, ShowsTheNewestItemsAndLoadsEarlierOnes)
{
    signIn("alice");
    openAssistant();
    item("在手机和电脑之间传输文件");
    screenshots("assistant-empty");
    click("fileAssistantClose");

    addNote("The first note of all");
    for (int note = 1; note <= 30; ++note)
        addNote("Note " + QString::number(note));
    // The first ones are from two days ago, the next from yesterday.
    for (int index = 0; index < 31; ++index)
        box().items[index].createdAt = Clock::now().addDays(index < 20 ? -2 : -1).addSecs(index * 60);
    // With these three the box holds 34 items: the first note, thirty numbered ones, and a text, a
    // link and a file.
    addNote("Sunday at nine, the long table by the window");
    addNote("https://example.org/menu");
    // Bytes that are no video: the item must still take its place in the list.
    addFile("clip.mp4", "not really a video");
    openAssistant();
    item("Sunday at nine, the long table by the window");
    item("fileAssistantItem-" + QString::number(box().items.last().id));
    screenshots("assistant-items");

    // The number of turns is bounded, so that a missing button fails the test at the click below
    // instead of looping for ever.
    for (int turn = 0; turn < 40 && !shows("fileAssistantLoadEarlier"); ++turn)
        wheel("fileAssistantItems", 10);
    EXPECT_FALSE(shows("The first note of all"));
    click("fileAssistantLoadEarlier");
    // The button goes once nothing earlier is left: a single click has to bring the rest of the 34
    // items.
    waitUntilGone("fileAssistantLoadEarlier");
    for (int turn = 0; turn < 10 && !shows("The first note of all"); ++turn)
        wheel("fileAssistantItems", 10);
    item("The first note of all");
    screenshots("assistant-earliest");
}

TEST_F(FileAssistantJourney, PicturesPreviewAndDocumentsOpenOnlyWhenHarmless)
{
    // Records what would be opened, so that no outside program starts and the path can be checked.
    auto& launcher = RecordingLauncher::install();
    const auto picture = addFile("sunset.png", encodedPicture({640, 400}, QColor("#E8743B")));
    // The capitals check that the extension is recognised in either case and that the name reaches
    // the launcher unchanged.
    const auto document = addFile("Menu.PDF", "%PDF-1.4 a menu");
    const auto archive = addFile("photos.zip", "PK zipped");
    // Windows reserves this name for a device, with or without an extension, so saving under it
    // has to be refused.
    const auto odd = addFile("con", "a device's name");
    const auto video = addFile("walk.mp4", contentOf(":/assets/demo/video.mp4"));
    const auto withBob = server.as("alice").chatWith("bob");
    signIn("alice");
    openAssistant();
    item("fileAssistantMedia-" + picture);
    // A video's tile keeps a frame, and lets go of its download at once.
    item("fileAssistantMedia-" + video);
    // Two media items were downloaded and one file remains, the picture's. Both tiles are awaited
    // first, or the count could be taken too early.
    EXPECT_THAT(filesIn(appTempDirectory() + "/assistant"), SizeIs(1));
    wheel("fileAssistantItems", 10);
    item("photos.zip");
    screenshots("assistant-files");

    click("fileAssistantOpen-" + document);
    ASSERT_EVENTUALLY(launcher.launched.size(), 1);
    EXPECT_TRUE(launcher.launched.first().endsWith("/Menu.PDF"));
    EXPECT_EQ(contentOf(launcher.launched.first()), "%PDF-1.4 a menu");

    click("fileAssistantOpen-" + archive);
    item("此格式不支持直接打开，请点右侧下载按钮保存");
    click("fileAssistantSave-" + odd);
    item("无法下载或保存文件，请重试");
    // Still the PDF alone: neither the archive nor the oddly named file reached the launcher.
    EXPECT_EQ(launcher.launched.size(), 1);

    click("fileAssistantMedia-" + picture);
    item("fileAssistantPreview");
    item("sunset.png");
    screenshots("assistant-preview");
    press(Qt::Key_Escape);
    waitUntilGone("fileAssistantPreview");

    rightClick("fileAssistantItem-" + picture);
    click("转发给朋友");
    click("Bob");
    item("Confirm forwarding");
    press(Qt::Key_Return);
    item("已转发给「Bob」");
    // An assertion that stops the test, because back() on an empty list below would be undefined.
    ASSERT_EQ(server.chat(withBob).messages.size(), 1);
    EXPECT_EQ(server.chat(withBob).messages.back().type, devserver::messageType::image);

    // What was downloaded to show or open lasts only as long as the page.
    click("fileAssistantClose");
    waitUntilGone("fileAssistantPage");
    EXPECT_EVENTUALLY(filesIn(appTempDirectory() + "/assistant"), IsEmpty());
}

TEST_F(FileAssistantJourney, ARightClickOnANotesTextOpensTheItemsActions)
{
    addNote("Bring the map");
    signIn("alice");
    openAssistant();
    rightClick("fileAssistantItems > Bring the map");
    item("转发给朋友");
    // "Select all" belongs to a menu for text. Its absence shows that the click on the words went
    // to the item's own menu.
    EXPECT_FALSE(shows("Select all"));
}

TEST_F(FileAssistantJourney, AFileSentAgainAfterACutArrivesOnceAndWholeOnTheOtherDevice)
{
    for (int note = 1; note <= 12; ++note)
        addNote("Earlier note " + QString::number(note));
    const auto source = bigFile("holiday.mkv", 97 * 1024 * 1024);

    signIn("alice");
    // A pointer, because the chooser is installed anew for the second client and this then has to
    // name that one.
    auto* chooser = &ScriptedFileChooser::install();
    chooser->files = {source};
    openAssistant();
    item("Earlier note 12");
    click("fileAssistantFile");
    item("待发送：holiday.mkv");
    // While a file waits to be sent, no note can be typed beside it.
    EXPECT_FALSE(item("fileAssistantField").isEnabled());

    // The connection breaks under the first chunk, every time.
    server.faults().dropAnswer("POST /upload/desktop-chunk", devserver::Faults::always);
    click("fileAssistantSend");
    // Each try sends whole chunks of a big file, which a loaded machine takes its time over.
    constexpr auto transfer = 2min;
    ASSERT_TRUE(waitUntil([&] { return shows("待重试：holiday.mkv"); }, transfer));
    item("待重试：holiday.mkv");
    screenshots("assistant-retry");
    // The fault would drop every further answer too, so it has to go before the retry.
    server.faults().clear();
    click("fileAssistantRetry");
    ASSERT_TRUE(waitUntil([&] { return !shows("fileAssistantPending"); }, transfer)) << "still on its way";
    // Twelve notes and one file. The repeated attempts must not leave a second item, which would
    // make fourteen.
    ASSERT_EVENTUALLY(box().items.size(), 13);
    // A copy, since items are added and deleted later while this id and size are still needed.
    const auto sent = box().items.last();
    EXPECT_EQ(sent.name, "holiday.mkv");
    EXPECT_EQ(sent.size, 97 * 1024 * 1024);
    item("fileAssistantOpen-" + QString::number(sent.id));

    // A fresh profile folder makes this a separate device that has to sign in and fetch everything
    // from the server.
    startClientIn("second client", true);
    chooser = &ScriptedFileChooser::install();
    openAssistant();
    const auto fileRow = "fileAssistantItem-" + QString::number(sent.id);
    item(fileRow);
    EXPECT_EQ(findAll("fileAssistantOpen-" + QString::number(sent.id)).size(), 1);
    // Sessions are appended as devices sign in, so the last one belongs to the second client.
    const auto secondDevice = server.backend().accounts().sessions.back().device.id;
    EXPECT_EVENTUALLY(box().readIds.value(secondDevice), sent.id);

    // Scrolled away from the newest item, what arrives meanwhile stays unread until the list is back there.
    wheel("fileAssistantItems", 10);
    item("fileAssistantLatest");
    addNote("A newer note");
    item("A newer note");
    // The new note is in the list, yet the mark stays on the file: being loaded does not make an
    // item read while the list is scrolled away.
    EXPECT_EQ(box().readIds.value(secondDevice), sent.id);
    click("fileAssistantLatest");
    EXPECT_EVENTUALLY(box().readIds.value(secondDevice), box().items.last().id);

    chooser->saveTarget = scratchPath("saved.mkv");
    click("fileAssistantSave-" + QString::number(sent.id));
    item("文件已保存");
    // Compared inside EXPECT_TRUE so that a failure does not print 97 MiB of bytes twice.
    EXPECT_TRUE(contentOf(scratchPath("saved.mkv")) == contentOf(source));
    // The download went to the chosen place and left no partial copy among the temporary files.
    EXPECT_THAT(filesIn(appTempDirectory() + "/assistant"), IsEmpty());

    rightClick(fileRow);
    click("删除");
    item("删除后将无法恢复，确定要删除这条记录吗？");
    screenshots("assistant-delete");
    // The same word twice: the first click chose it in the item's menu, this one confirms it in
    // the dialog.
    click("删除");
    waitUntilGone(fileRow);
    item("已删除");
    // Thirteen again: the newer note had made it fourteen, and the deletion took one from the
    // server, not just from this window.
    EXPECT_EQ(box().items.size(), 13);
    item("A newer note");

    // Back on the first device, which still has its session and had shown the file. After a
    // refresh it must drop the row that the other device deleted.
    startClientIn("profile", false);
    openAssistant();
    click("fileAssistantRefresh");
    item("A newer note");
    EXPECT_FALSE(shows(fileRow));
}

} // namespace
} // namespace jorvex
