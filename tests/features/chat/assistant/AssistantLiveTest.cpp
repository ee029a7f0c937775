/*
 * Runs the assistant's sending, download, sweep, paging and forwarding code against a live test
 * server and compares what the client reports with what the server stored. The fixture supplies a
 * sender, a source file on disk and a look into the server's own list, so a test can upload an
 * item and then read it back by its id. Server faults are set before the call they should hit, and
 * the request log is cleared just before a stretch whose requests are counted. Downloads go to a
 * temporary root, which several tests expect to be empty again at the end.
 */
#include "core/services/session/SystemSettingsService.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "features/chat/tools/assistant/AssistantAttachment.h"
#include "features/chat/tools/assistant/AssistantForward.h"
#include "features/chat/tools/assistant/AssistantSender.h"
#include "features/chat/tools/assistant/AssistantTransfers.h"
#include "support/live/LiveTest.h"
#include "tools/devserver/model/Assistant.h"

namespace jorvex {
namespace {

using devserver::AssistantItem;
using devserver::Assistants;

constexpr auto itemsPath = "POST /chat/file-assistant";

class FileAssistantLive : public LiveTest {
protected:
    // Reads the server's own state, not a client copy, so an assertion on it shows what really
    // arrived. The box belongs to alice, the account the fixture's sender is expected to act for.
    const QList<AssistantItem>& stored()
    {
        return server.backend().state<Assistants>().box(server.userId("alice"), "file-assistant").items;
    }

    // Each call builds a new sender with nothing pending, but they share the fixture's activity,
    // which has to outlive them.
    AssistantSender sender()
    {
        return {apiClientProvider(), systemSettingsServiceProvider(), activity, {"chat/file-assistant"}, {}};
    }

    /// A file of the given length whose bytes differ from place to place.
    QString fileOf(const QString& name, qint64 length)
    {
        QFile file(scratchPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(length, Qt::Uninitialized);
        // Byte 0 is 7, byte 1 is 38 and byte 8 wraps round to 4. As 31 and 251 have no common
        // factor, the pattern repeats only every 251 bytes, so blocks swapped or shifted at the
        // usual power-of-two offsets show up in a comparison.
        for (qint64 at = 0; at < length; ++at)
            bytes[at] = char((at * 31 + 7) % 251);
        file.write(bytes);
        return file.fileName();
    }

    // Uploads a file and returns the item as a listing would describe it, with the id the server
    // gave. The content is written to source.bin whatever the sent name is, so a test can compare
    // a download with that file, and a second call overwrites it.
    FileAssistantItem sentFile(const QString& name, qint64 length)
    {
        auto sending = sender();
        sending.queueFile(fileOf("source.bin", length), name);
        EXPECT_EQ(await(sending.send({})), AssistantSender::Outcome::file);
        const auto& item = stored().last();
        return {.id = item.id, .name = item.name, .size = item.size};
    }

    QStringList leftInTemporaryRoot() const
    {
        // Hidden entries are listed too, so a leftover cannot escape the check by its name. A root
        // that does not exist also gives an empty list.
        return QDir(assistantTemporaryRoot())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    AssistantActivity activity;
};

TEST_F(FileAssistantLive, ARetryUnderTheSameRequestIdStoresOneItem)
{
    auto sending = sender();
    // The server stores the note, and its answer is lost.
    server.faults().dropAnswer(itemsPath);
    EXPECT_EQ(await(sending.send("  Sunday at nine  ")), AssistantSender::Outcome::none);
    ASSERT_TRUE(sending.pending());
    EXPECT_FALSE(sending.isQueued());
    // Copied now because the second send clears the pending item, and the id is needed afterwards
    // to show that both attempts carried the same one.
    const auto requestId = sending.pending()->requestId;
    ASSERT_EQ(stored().size(), 1);

    // The waiting item goes first and the new text is not sent, so the outcome is that of the
    // earlier note. The server recognises the request id and keeps one item, with the text
    // trimmed.
    EXPECT_EQ(await(sending.send("ignored while an item waits")), AssistantSender::Outcome::note);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().text, "Sunday at nine");
    EXPECT_EQ(stored().first().requestId, requestId);
    EXPECT_FALSE(sending.pending());
}

TEST_F(FileAssistantLive, FilesTooSmallOrTooLargeAnswerPromptlyAndSendNothing)
{
    auto sending = sender();
    sending.queueFile(fileOf("empty.txt", 0), "empty.txt");
    EXPECT_EQ(await(sending.send({})), AssistantSender::Outcome::none);
    // The server refuses an empty file; it waits to be dropped or tried again.
    EXPECT_TRUE(sending.pending());
    // An item left pending would be sent in place of the next file, so it has to go before the
    // second half.
    sending.dropPending();

    QFile huge(scratchPath("huge.iso"));
    // Resizing gives the file its length of 4294967296 bytes without writing any content. The LL
    // suffix matters, as the shift would overflow a 32-bit int.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(4LL << 30));
    huge.close();
    server.clearLogs();
    sending.queueFile(huge.fileName(), "huge.iso");
    EXPECT_EQ(await(sending.send({})), AssistantSender::Outcome::none);
    // Unlike the empty file, one above the limit is not kept for another try, and it is refused
    // before any upload request is made.
    EXPECT_FALSE(sending.pending());
    EXPECT_EQ(server.requestCount("POST /upload/*"), 0);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(activity.isBusy());
}

TEST_F(FileAssistantLive, ADownloadHasTheSentBytesOrLeavesNothingBehind)
{
    const auto item = sentFile("photo.png", 300000);
    const auto copy = await(loadAssistantAttachment(&apiClientProvider(), item));
    QFile original(scratchPath("source.bin")), downloaded(copy.file());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && downloaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), original.readAll());
    EXPECT_TRUE(copy.file().startsWith(assistantTemporaryRoot() + "/assistant-private-"));
    copy.dispose();
    EXPECT_TRUE(leftInTemporaryRoot().isEmpty());

    // The good download above has already made a request, so the log is cleared to count only
    // those caused by the bad names.
    server.clearLogs();
    for (const QString name : {"../../x", "con", "lpt1.txt", "x."}) {
        auto named = item;
        named.name = name;
        // The name is checked before anything is fetched: these are names with a path in them,
        // reserved device names and a trailing dot.
        EXPECT_THROW(await(loadAssistantAttachment(&apiClientProvider(), named)), MediaError)
            << name.toStdString();
    }
    EXPECT_EQ(server.requestCount("GET /chat/file-assistant/*"), 0);

    auto longer = item;
    // The item now claims 300001 bytes while the server sends 300000. A length that differs from
    // the listed one fails the download, and the partial copy must go with its folder.
    longer.size += 1;
    EXPECT_THROW(await(loadAssistantAttachment(&apiClientProvider(), longer)), MediaError);
    auto unknown = item;
    unknown.id += 1000;
    EXPECT_THROW(await(loadAssistantAttachment(&apiClientProvider(), unknown)), MediaError);
    EXPECT_TRUE(leftInTemporaryRoot().isEmpty());
}

TEST_F(FileAssistantLive, TheStartSweepsOnlyWhatEarlierRunsLeftInThePrivateFolder)
{
    const QDir root(assistantTemporaryRoot());
    // One folder has nested content and the other does not carry the private prefix at its top
    // level; both lie inside the root, so both have to go.
    ASSERT_TRUE(root.mkpath("assistant-private-abc/inner") &&
                root.mkpath("assistant_docs/assistant-private-d"));
    QFile left(root.filePath("assistant-private-abc/inner/photo.png"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly) && left.write("x") == 1);
    // Closed before the sweep, since Windows does not delete a file that is still open.
    left.close();
    // This file lies in the parent of the root, one level above what the sweep may touch.
    QFile neighbour(QFileInfo(root.path()).dir().filePath("other.tmp"));
    ASSERT_TRUE(neighbour.open(QIODevice::WriteOnly));
    neighbour.close();

    sweepAssistantFiles();
    EXPECT_TRUE(leftInTemporaryRoot().isEmpty());
    EXPECT_TRUE(neighbour.exists());
}

TEST_F(FileAssistantLive, ALongNameIsKeptInsideItsPrivateFolder)
{
    // The name has 304 characters, more than the 255 that common file systems allow for one. The
    // download has to shorten it and still keep the extension, by which the system picks a
    // program.
    const auto item = sentFile(QString(300, 'n') + ".txt", 10);
    const auto copy = await(loadAssistantAttachment(&apiClientProvider(), item));
    EXPECT_EQ(QFileInfo(copy.file()).dir().dirName().left(18), "assistant-private-");
    EXPECT_TRUE(copy.file().endsWith(".txt"));
    copy.dispose();
}

TEST_F(FileAssistantLive, PagesAreFetchedBeforeTheOldestAndDeletionsElsewhereFollow)
{
    for (int note = 1; note <= 35; ++note)
        devserver::addAssistantItem(server.backend(), server.userId("alice"), "file-assistant",
                                    {.deviceId = "phone", .text = QString::number(note)});
    AssistantTransfers transfers(apiClientProvider(), "chat/file-assistant", {});
    // The first page brings the newest 30 notes, 35 down to 6, and the older page the other five,
    // so the list ends with note 1.
    await(transfers.fetch());
    ASSERT_EQ(transfers.list().items.size(), 30);
    EXPECT_TRUE(transfers.list().more);
    await(transfers.fetchOlder());
    ASSERT_EQ(transfers.list().items.size(), 35);
    EXPECT_FALSE(transfers.list().more);
    EXPECT_EQ(transfers.list().items.last().text, "1");

    // Index 1 is note 34, well inside the range of the newest page. The next page runs from 35 to
    // 5 without it, which tells the client that it was deleted and not merely out of reach.
    const auto deleted = transfers.list().items[1].id;
    EXPECT_EQ(server.as("alice").remove("/chat/file-assistant/" + QString::number(deleted)).code(), 0);
    await(transfers.fetch());
    EXPECT_FALSE(transfers.item(deleted));
    EXPECT_EQ(transfers.list().items.size(), 34);

    refuse("GET /chat/file-assistant", 500);
    // A failed fetch sets the error text but leaves the loaded items in place.
    await(transfers.fetch());
    EXPECT_EQ(transfers.error(), "同步失败，点击重试");
    EXPECT_EQ(transfers.list().items.size(), 34);
}

TEST_F(FileAssistantLive, OnlyTheOwnerReachesAnItem)
{
    const auto item = sentFile("plan.pdf", 100);
    const auto path = "/chat/file-assistant/" + QString::number(item.id);
    // A stranger gets the same 404 as for an item that is gone, so the answer does not reveal that
    // the id exists.
    EXPECT_EQ(server.as("bob").remove(path).code(), 404);
    EXPECT_EQ(server.as("bob").get(path + "/file").code(), 404);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(server.as("alice").remove(path).code(), 0);
    EXPECT_EQ(server.as("alice").remove(path).code(), 404);
}

TEST_F(FileAssistantLive, AForwardIsAFreshSendOfItsKind)
{
    const auto chatId = server.as("alice").chatWith("bob");
    auto* api = &apiClientProvider();
    auto* outbox = &outboxProvider();
    EXPECT_TRUE(await(forwardSelfItemToChat(api, outbox, {.text = " see you "}, chatId)));
    // The assistant's own chat is no target for a forward, and an item with neither text nor file
    // has nothing to send.
    EXPECT_FALSE(await(forwardSelfItemToChat(api, outbox, {.text = "to myself"}, selfForwardChatId)));
    EXPECT_FALSE(await(forwardSelfItemToChat(api, outbox, {}, chatId)));

    // A name that another device may hold, but this one may not write.
    const auto item = sentFile("../../x", 64);
    // The bytes pass through a local copy, so the unusable name must not become a path on this
    // disk, yet the recipient still has to see it unchanged.
    EXPECT_TRUE(await(forwardSelfItemToChat(api, outbox, item, chatId)));
    auto wrong = item;
    wrong.size = 65;
    EXPECT_FALSE(await(forwardSelfItemToChat(api, outbox, wrong, chatId)));
    EXPECT_TRUE(leftInTemporaryRoot().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(assistantTemporaryRoot()).filePath("../../x")));

    const auto& messages = server.chat(chatId).messages;
    // Of the five forwards only the note and the file of 64 bytes arrive; the three refused ones
    // leave no message.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.front().content["text"].toString(), "see you");
    EXPECT_EQ(messages.back().content["file"].toObject()["name"].toString(), "../../x");
    EXPECT_EQ(messages.back().content["file"].toObject()["size"].toInteger(), 64);
}

} // namespace
} // namespace jorvex
