#include "core/utils/Directories.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Assistant.h"

namespace jorvex {
namespace {

using devserver::addAssistantItem;
using devserver::Assistants;

class FileAssistantJourney : public Journey {
protected:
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

    devserver::AssistantBox& box()
    {
        return server.backend().state<Assistants>().box(server.userId("alice"), "file-assistant");
    }

    /// A file whose bytes differ from place to place, so that a chunk in the wrong place shows.
    QString bigFile(const QString& name, qint64 length) const
    {
        QByteArray bytes(length, Qt::Uninitialized);
        for (qint64 at = 0; at < length; ++at)
            bytes[at] = char((at * 131 + at / 4096) % 253);
        return writeFile(name, bytes);
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Alice's client on the device whose folders these are: "profile" is the first one's, where she is still
    /// signed in.
    void startClientIn(const QString& name, bool signsIn)
    {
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

TEST_F(FileAssistantJourney, ShowsNotesAndFilesAsTheUsersOwn)
{
    signIn("alice");
    openAssistant();
    item("在手机和电脑之间传输文件");
    screenshots("assistant-empty");

    addNote("Sunday at nine, the long table by the window");
    addNote("https://example.org/menu");
    item("Sunday at nine, the long table by the window");
    screenshots("assistant-notes");
}

TEST_F(FileAssistantJourney, AFileSentAgainAfterACutArrivesOnceAndWholeOnTheOtherDevice)
{
    for (int note = 1; note <= 12; ++note)
        addNote("Earlier note " + QString::number(note));
    const auto source = bigFile("holiday.mkv", 97 * 1024 * 1024);

    signIn("alice");
    auto* chooser = &ScriptedFileChooser::install();
    chooser->files = {source};
    openAssistant();
    item("Earlier note 12");
    click("fileAssistantFile");
    item("待发送：holiday.mkv");
    EXPECT_FALSE(item("fileAssistantField").isEnabled());

    // The connection breaks under the first chunk, every time.
    server.faults().dropAnswer("POST /upload/desktop-chunk", devserver::Faults::always);
    click("fileAssistantSend");
    item("待重试：holiday.mkv");
    screenshots("assistant-retry");
    server.faults().clear();
    click("fileAssistantRetry");
    waitUntilGone("fileAssistantPending");
    ASSERT_EVENTUALLY(box().items.size(), 13);
    const auto sent = box().items.last();
    EXPECT_EQ(sent.name, "holiday.mkv");
    EXPECT_EQ(sent.size, 97 * 1024 * 1024);
    item("fileAssistantOpen-" + QString::number(sent.id));

    startClientIn("second client", true);
    chooser = &ScriptedFileChooser::install();
    openAssistant();
    const auto fileRow = "fileAssistantItem-" + QString::number(sent.id);
    item(fileRow);
    EXPECT_EQ(findAll("fileAssistantOpen-" + QString::number(sent.id)).size(), 1);
    const auto secondDevice = server.backend().accounts().sessions.back().device.id;
    EXPECT_EVENTUALLY(box().readIds.value(secondDevice), sent.id);

    // Scrolled away from the newest item, what arrives meanwhile stays unread until the list is back there.
    wheel("fileAssistantItems", 10);
    item("fileAssistantLatest");
    addNote("A newer note");
    item("A newer note");
    EXPECT_EQ(box().readIds.value(secondDevice), sent.id);
    click("fileAssistantLatest");
    EXPECT_EVENTUALLY(box().readIds.value(secondDevice), box().items.last().id);

    chooser->saveTarget = scratchPath("saved.mkv");
    click("fileAssistantSave-" + QString::number(sent.id));
    item("文件已保存");
    EXPECT_TRUE(contentOf(scratchPath("saved.mkv")) == contentOf(source));
    EXPECT_TRUE(QDir(appTempDirectory() + "/assistant").isEmpty());

    rightClick(fileRow);
    click("删除");
    item("删除后将无法恢复，确定要删除这条记录吗？");
    screenshots("assistant-delete");
    click("删除");
    waitUntilGone(fileRow);
    item("已删除");
    EXPECT_EQ(box().items.size(), 13);
    item("A newer note");

    startClientIn("profile", false);
    openAssistant();
    click("fileAssistantRefresh");
    item("A newer note");
    EXPECT_FALSE(shows(fileRow));
}

} // namespace
} // namespace jorvex
