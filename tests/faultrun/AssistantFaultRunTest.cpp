#include "TwoClients.h"
#include "core/services/media/MediaError.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Assistant.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace jorvex {
namespace {

using devserver::AssistantItem;
using devserver::Assistants;

constexpr int fileCount = 20;
constexpr qint64 chunkedSize = 96 * MiB;
constexpr int triesUnderFaults = 3;

QString digestOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

/// Alice sends files to her own devices and downloads them again while the server delays, fails with 502,
/// answers twice or commits and then drops its answer. One file is large enough to go in chunks; her client
/// is killed during one send, and carol signs in on it during another.
class AssistantFaultRun : public TwoClients {
protected:
    struct File {
        QString name;
        QString path;
        qint64 size = 0;
        QString digest;
        /// "sent", "killed" or "switched" (cut short by a change of account).
        QString outcome;
    };

    void breakSomething(const char* own)
    {
        const std::array targets{own, own, "*"};
        inject(targets[random() % targets.size()], random() % 10);
    }

    /// A file of its own bytes, drawn from the seed.
    File makeFile(const QString& name, qint64 size)
    {
        QRandomGenerator bytes{seed * 7919 + uint(size)};
        QList<quint32> words((size + 3) / 4);
        bytes.fillRange(words.data(), words.size());
        const auto content = QByteArray(reinterpret_cast<const char*>(words.constData()), size);
        QFile file(scratchPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == size);
        return {name, file.fileName(), size, digestOf(content)};
    }

    Json assistant(Client& client) { return client.tell({{"assistant", true}}); }

    /// Lets time pass until the client has told the outcome of the key in that part of its report; for a
    /// large transfer, a little at a time, so that it is not timed out while it runs.
    Json outcomeOf(Client& client, const char* part, const QString& key, qint64 size)
    {
        Json outcome;
        waitUntil(
            [&] {
                outcome = assistant(client)[part][key];
                if (outcome.isNull())
                    pass(Duration(waits() % (size >= chunkedSize ? 60 : 400)));
                return !outcome.isNull();
            },
            120s);
        return outcome;
    }

    Json send(Client& client, const File& file)
    {
        client.tell({{"assistantSend", file.path}, {"name", file.name}});
        return outcomeOf(client, "sends", file.name, file.size);
    }

    /// Sends the file as its user would: again after each failure, which must have been shown, under the
    /// same request id, and after a while with the faults gone.
    void sendThrough(Client& client, File& file, const char* target)
    {
        QString requestId;
        for (int attempt = 0; attempt < triesUnderFaults + 3; ++attempt) {
            if (attempt < triesUnderFaults)
                breakSomething(target);
            else
                server.faults().clear();
            const auto sent = send(client, file);
            if (requestId.isEmpty())
                requestId = sent["requestId"].string();
            EXPECT_EQ(sent["requestId"].string(), requestId) << file.name.toStdString() << " changed its id";
            if (sent["outcome"].string() == "sent") {
                file.outcome = "sent";
                break;
            }
            EXPECT_FALSE(sent["shown"].string().isEmpty()) << file.name.toStdString() << " failed unseen";
            EXPECT_EQ(assistant(client)["pending"].string(), file.name) << "the failed item waits in place";
        }
        server.faults().clear();
        EXPECT_EQ(file.outcome, "sent") << file.name.toStdString() << " never went";
    }

    const QList<AssistantItem>& box(const QString& username)
    {
        return server.backend().state<Assistants>().box(server.userId(username), "file-assistant").items;
    }

    QStringList namesIn(const QString& username)
    {
        QStringList names;
        for (const auto& item : box(username))
            names.append(item.name);
        return names;
    }

    QString storedDigest(const AssistantItem& item)
    {
        QFile file(devserver::uploadFile(server.backend(), item.path));
        return file.open(QIODevice::ReadOnly) ? digestOf(file.readAll()) : QString("missing");
    }

    /// Carol signs in on alice's client while a send of alice's is under way: she is shown none of alice's
    /// items, sends one of her own, and alice's goes nowhere under carol's name.
    void switchAccountsDuring(File& file)
    {
        alice.tell({{"assistantSend", file.path}, {"name", file.name}});
        pass(Duration(waits() % 40));
        file.outcome = "switched";
        server.faults().clear();
        ASSERT_NO_FATAL_FAILURE(signIn(alice, "carol"));
        const auto carols = assistant(alice);
        EXPECT_THAT(carols["sends"].object().keys(), IsEmpty());
        EXPECT_EQ(carols["pending"].string(), "");
        EXPECT_THAT(alice.tell({{"assistantList", true}})["listed"].strings(), IsEmpty());

        auto own = makeFile("carol.txt", 1 + random() % 4096);
        ASSERT_NO_FATAL_FAILURE(sendThrough(alice, own, "POST /chat/file-assistant"));
        ASSERT_NO_FATAL_FAILURE(signIn(alice, "alice"));
        EXPECT_THAT(alice.tell({{"assistantList", true}})["listed"].strings(), Not(Contains("carol.txt")));
        EXPECT_THAT(namesIn("carol"), ElementsAre("carol.txt"));
    }
};

TEST_F(AssistantFaultRun, EachFileArrivesOnceWithItsOwnBytesOrFailsInSight)
{
    SCOPED_TRACE("JORVEX_FAULT_SEED=" + std::to_string(seed));
    const int chunkedAt = int(random() % fileCount);
    const int killAt = int(random() % fileCount);
    const int switchAt = (killAt + 1 + int(random() % (fileCount - 1))) % fileCount;
    QList<File> files;
    for (int number = 0; number < fileCount; ++number) {
        const auto size =
            number == chunkedAt ? chunkedSize + qint64(random() % MiB) : 1 + random() % (192 * 1024);
        auto& file = files.emplaceBack(makeFile(QString("file-%1.bin").arg(number, 2, 10, QChar('0')), size));
        const auto* target = size >= chunkedSize ? "POST /upload/desktop-chunk" : "POST /chat/file-assistant";
        if (number == killAt) {
            breakSomething(target);
            alice.tell({{"assistantSend", file.path}, {"name", file.name}});
            pass(Duration(waits() % 40));
            ASSERT_NO_FATAL_FAILURE(killAndRestartAlice());
            file.outcome = "killed";
        } else if (number == switchAt) {
            breakSomething(target);
            ASSERT_NO_FATAL_FAILURE(switchAccountsDuring(file));
        } else {
            ASSERT_NO_FATAL_FAILURE(sendThrough(alice, file, target));
        }
        if (size >= chunkedSize) {
            // However often it was tried, every chunk went under the one request id.
            QSet<QByteArray> ids;
            for (const auto& chunk : server.requests("POST /upload/desktop-chunk"))
                ids.insert(chunk.part("request_id").bytes);
            EXPECT_LE(ids.size(), 1) << "a chunked send changed its request id";
            // The chunks take a lot of memory in the server's log.
            server.clearLogs();
        }
    }

    // Each file that was sent is one item with its very bytes; one cut short by a kill or a change of
    // account is there once or not at all.
    const auto& items = box("alice");
    for (const auto& file : files) {
        const auto count = std::ranges::count(namesIn("alice"), file.name);
        if (file.outcome == "sent")
            EXPECT_EQ(count, 1) << file.name.toStdString();
        else
            EXPECT_LE(count, 1) << file.name.toStdString() << " was " << file.outcome.toStdString();
        if (const auto* item = devserver::findBy(items, &AssistantItem::name, file.name)) {
            EXPECT_EQ(item->size, file.size) << file.name.toStdString();
            EXPECT_EQ(storedDigest(*item), file.digest) << file.name.toStdString();
        }
    }

    // Downloads give the very bytes or a failure that says so; once the faults are gone, the very bytes.
    for (const auto& item : QList(items)) {
        const auto* file = devserver::findBy(files, &File::name, item.name);
        ASSERT_TRUE(file) << item.name.toStdString();
        const auto key = QString::number(item.id);
        const QJsonObject fetch{{"assistantFetch", item.id}, {"name", item.name}, {"size", item.size}};
        for (int attempt = 0;; ++attempt) {
            if (attempt == 0)
                breakSomething("GET /chat/file-assistant/*/file");
            else
                server.faults().clear();
            alice.tell(fetch);
            const auto fetched = outcomeOf(alice, "fetches", key, item.size).string();
            if (fetched == file->digest)
                break;
            EXPECT_TRUE(fetched.startsWith("failed: "))
                << item.name.toStdString() << " came with other bytes";
            ASSERT_LT(attempt, 4) << item.name.toStdString() << ": " << fetched.toStdString();
        }
    }
    server.faults().clear();
    EXPECT_THAT(namesIn("carol"), ElementsAre("carol.txt")) << "nothing of alice's is carol's";
    for (const auto* client : clients)
        EXPECT_FALSE(client->log().contains("[Uncaught]"));
}

} // namespace
} // namespace jorvex
