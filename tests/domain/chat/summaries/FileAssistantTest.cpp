/*
 * Tests the file assistant's summary: the preview line of its latest item, the alert tone, the
 * polling and the read marks. The live tests add items to the devserver as if sent from some
 * device, then compare the controller's state with the number of requests the server saw. The
 * self-chat controller runs beside it and sounds through the same alert center.
 */
#include "core/services/desktop/alerts/AlertCenter.h"
#include "domain/chat/summaries/FileAssistantController.h"
#include "support/live/LiveTest.h"
#include "tools/devserver/model/Assistant.h"

#include <QSignalSpy>

namespace jorvex {
namespace {

constexpr auto summaryPath = "/chat/file-assistant/summary";
constexpr auto readPath = "/chat/file-assistant/read";

TEST(FileAssistantLatest, PreviewsAFileByItsKindAndANoteOnOneLine)
{
    // A name that is only ".png" counts as a file without an image extension. The thumbs-up with
    // its skin tone is two code points, yet 150 of them are cut to 100 whole ones, so the limit
    // counts visible characters and splits none.
    const std::tuple<QString, QString, QString> cases[] = {
        {"a.JPG", "", "[图片]"},           {"a.webm", "", "[视频]"},
        {"a.pdf", "note", "[文件] a.pdf"}, {".png", "", "[文件] .png"},
        {"", " a\n\nb   c ", "a b c"},     {"", QString("👍🏽").repeated(150), QString("👍🏽").repeated(100)},
    };
    for (const auto& [name, text, preview] : cases) {
        const QJsonObject item{
            {"id", 1}, {"created_at", "2026-01-02T03:04:05Z"}, {"name", name}, {"text", text}};
        EXPECT_EQ(FileAssistantLatest::fromJson(item).preview, preview);
    }
}

class FileAssistantTest : public LiveTest {
protected:
    qint64 addNote(const QString& deviceId = "phone", const QString& kind = "file-assistant")
    {
        const auto id = devserver::addAssistantItem(server.backend(), server.userId("alice"), kind,
                                                    {.deviceId = deviceId});
        receiveEvents();
        return id;
    }
};

TEST_F(FileAssistantTest, SoundsOnlyForWhatAnotherDeviceSendsAfterTheFirstSummary)
{
    const QSignalSpy tones(&alertCenterProvider(), &AlertCenter::toneWanted);
    addNote();
    const auto assistant = fileAssistantProvider();
    const auto selfChat = selfChatProvider();
    await(assistant->refresh());
    await(selfChat->refresh());
    // Sent from this client's own device: it becomes the latest item but neither sounds nor counts
    // as unread, which is why the next phone note brings the count to 2 and not 3.
    const auto own = addNote(server.backend().accounts().sessions.front().device.id);
    ASSERT_EVENTUALLY(assistant->state().latestId(), own);
    EXPECT_EQ(tones.size(), 0);

    addNote();
    EXPECT_EVENTUALLY(assistant->state().unreadCount, 2);
    addNote("phone", "self-chat");
    EXPECT_EVENTUALLY(selfChat->state().unreadCount, 1);
    await(assistant->refresh());
    EXPECT_EQ(tones.size(), 2);
}

TEST_F(FileAssistantTest, FoldsRequestsAndPollsOnlyInTheForeground)
{
    const auto assistant = fileAssistantProvider();
    // None of the ten calls is awaited, so they overlap, and together with markRead they cost two
    // summary requests.
    for (int call = 0; call < 10; ++call)
        assistant->refresh();
    await(assistant->markRead(0));
    EXPECT_EQ(server.requestCount(summaryPath), 2);

    Clock::advance(30s);
    await(assistant->markRead(0));
    EXPECT_EQ(server.requestCount(summaryPath), 3);
    receiveEvents();
    // Hidden, the same 30 seconds bring no request; coming back to the foreground brings one
    // without the clock moving.
    appLifecycleProvider().setState(AppLifecycleState::hidden);
    Clock::advance(30s);
    await(assistant->markRead(0));
    EXPECT_EQ(server.requestCount(summaryPath), 3);
    appLifecycleProvider().setState(AppLifecycleState::resumed);
    EXPECT_EVENTUALLY(server.requestCount(summaryPath), 4);
}

TEST_F(FileAssistantTest, ARefusedReadIsDroppedAndAFailedOneTriedAgain)
{
    const auto id = addNote();
    const auto assistant = fileAssistantProvider();
    refuse(readPath, 403);
    await(assistant->markRead(id));
    await(assistant->refresh());
    EXPECT_EQ(server.requestCount(readPath), 1);

    // Unlike the 403, after which a refresh sent nothing more, this failure keeps the read mark
    // pending: the item stays unread until the next refresh delivers the mark.
    refuse(readPath, 5000);
    await(assistant->markRead(id));
    EXPECT_EQ(assistant->state().unreadCount, 1);
    await(assistant->refresh());
    EXPECT_EQ(assistant->state().unreadCount, 0);
}

} // namespace
} // namespace jorvex
