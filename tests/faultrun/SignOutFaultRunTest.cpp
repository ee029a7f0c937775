#include "TwoClients.h"
#include "core/services/storage/Sql.h"

#include <QDirIterator>

namespace jorvex {
namespace {

constexpr int storedCount = 10'000;
constexpr auto storedText = "stored on this device";
constexpr auto receivedText = "are you there?";
constexpr auto unsentText = "not sent yet";

/// Every file under the folder that holds one of the texts of the account, the database's journal and
/// shared memory included.
QStringList filesWithTextsIn(const QString& folder)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto bytes = file.readAll();
        if (bytes.contains(storedText) || bytes.contains(receivedText) || bytes.contains(unsentText))
            found.append(QDir(folder).relativeFilePath(file.fileName()));
    }
    return found;
}

/// A way in which alice's client is signed out.
struct SignOut {
    const char* name;
    std::function<void(TestServer&, Client&)> start;
};

/// Alice's client is signed out while its store holds a chat of ten thousand messages, and the process is
/// killed by SIGKILL as soon as its window has drawn the sign-in page, as a crash or a power cut would end
/// it. When it starts again, nothing of hers is left in the store.
class SignOutKill : public ServerTest, public WithParamInterface<SignOut> {
protected:
    QString storeFolder() const { return profile + "/support/data"; }

    qint64 rowsOf(const QByteArray& table) const
    {
        sql::Connection database(storeFolder() + "/default.sqlite", 10s);
        auto rows = database.query("SELECT count(*) FROM " + table);
        return rows.step() ? rows.integer(0).value_or(0) : 0;
    }

    /// The rows of every collection, and every file of the store that still holds one of her texts.
    QStringList whatIsLeft() const
    {
        QStringList left;
        for (const auto* table : {"MessageModel", "ChatModel", "UserModel"}) {
            if (const auto rows = rowsOf(table))
                left.append(QString("%1 rows of %2").arg(rows).arg(table));
        }
        for (const auto& entry : QDir(storeFolder()).entryInfoList(QDir::Files)) {
            QFile bytes(entry.filePath());
            if (bytes.open(QIODevice::ReadOnly) && bytes.readAll().contains(storedText))
                left.append(entry.fileName());
        }
        return left;
    }

    const QString profile = scratchPath("alice");
    const QString chatId = server.as("bob").chatWith("alice");
};

TEST_P(SignOutKill, LeavesNothingOfTheAccountThoughTheProcessIsKilledAtTheSignInPage)
{
    server.as("bob").sendText(chatId, receivedText);
    Client alice(profile, {"alice", server.password(), chatId});
    alice.tell({{"store", storedCount}});
    ASSERT_GE(rowsOf("MessageModel"), storedCount);
    // The inbox stores its rows once it has them.
    ASSERT_TRUE(waitUntil([&] { return rowsOf("ChatModel") > 0; }, 30s));
    ASSERT_EQ(alice.tell({{"window", true}})["location"].string(), "/home");
    ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") == 1; }, 30s));
    alice.tell({{"dieAtSignIn", true}});
    GetParam().start(server, alice);
    ASSERT_TRUE(alice.endsBySignal()) << alice.log().right(3000).toStdString();
    EXPECT_THAT(alice.log().toStdString(), HasSubstr("Killed at the sign-in page"));

    alice.startWith({QString(), QString(), chatId});
    const auto started = alice.tell({{"window", true}});
    EXPECT_FALSE(started["restored"].boolean()) << "the sign-out did not hold";
    EXPECT_EQ(started["location"].string(), "/login");
    EXPECT_TRUE(alice.tell({{"storeOpen", true}})["storeOpen"].boolean());
    EXPECT_THAT(whatIsLeft(), IsEmpty()) << alice.log().right(6000).toStdString();
}

const SignOut signOuts[] = {
    {"ForcedByAnotherDevice",
     [](TestServer& server, Client& client) {
         const auto device = client.tell({{"device", true}})["device"].string();
         server.push("alice", "force_logout", {{"device_ids", QJsonArray{device}}});
     }},
    {"FromTheSettings", [](TestServer&, Client& client) { client.order({{"signOut", true}}); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, SignOutKill, ValuesIn(signOuts),
                         [](const auto& way) { return way.param.name; });

/// Where the program ends during a sign-out from the settings, and how: "kill" by SIGKILL, "close" by the
/// window's close button.
struct CutShort {
    const char* step;
    const char* by;
};

/// Alice signs out in a window whose store holds her chat, and the program ends before the sign-out is
/// through. A closed window waits for the sign-out, which tells the server first; whatever ends the
/// program, no text of hers stays in any file of the profile once it starts again, signed out.
class SignOutCutShort : public ServerTest, public WithParamInterface<CutShort> {
protected:
    qint64 storedRows() const
    {
        sql::Connection database(profile + "/support/data/default.sqlite", 10s);
        auto rows = database.query("SELECT count(*) FROM ChatModel");
        return rows.step() ? rows.integer(0).value_or(0) : 0;
    }

    bool preferencesHold(const QByteArray& text) const
    {
        QFile file(profile + "/support/preferences.ini");
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    }

    const QString profile = scratchPath("alice");
    const QString chatId = server.as("bob").chatWith("alice");
};

TEST_P(SignOutCutShort, LeavesNoTextOfTheAccountInAnyFileOfTheProfile)
{
    const QString step = GetParam().step;
    const QString by = GetParam().by;
    server.as("bob").sendText(chatId, receivedText);
    Client alice(profile, {"alice", server.password(), chatId});
    alice.tell({{"store", 2000}});
    ASSERT_TRUE(waitUntil([&] { return storedRows() > 0; }, 30s));
    ASSERT_EQ(alice.tell({{"window", true}})["location"].string(), "/home");
    // A text that waits to be sent, which the preferences hold.
    server.faults().failWith("POST /message/send", 502, devserver::Faults::always);
    alice.tell({{"send", unsentText}});
    ASSERT_TRUE(waitUntil([&] { return preferencesHold(unsentText); }, 30s));
    server.faults().clear();

    // The server takes the sign-out and does not answer until told.
    server.faults().hold("POST /auth/logout");
    if (step != "logoutWait")
        alice.tell({{"endAt", step}, {"by", by}});
    alice.order({{"signOut", true}, {"inBackground", true}});
    if (step == "logoutWait") {
        ASSERT_TRUE(waitUntil([&] { return server.faults().heldCount() == 1; }, 30s));
        alice.order({{"end", by}});
    }
    // What has not ended the program before the server's answer goes on once it comes.
    if (step == "wipe" || by == "close") {
        ASSERT_TRUE(waitUntil([&] { return server.faults().heldCount() == 1; }, 30s));
        server.faults().release();
    }
    if (by == "kill") {
        ASSERT_TRUE(alice.endsBySignal()) << alice.log().right(3000).toStdString();
    } else {
        ASSERT_TRUE(alice.exitsNormally()) << alice.log().right(3000).toStdString();
        EXPECT_EQ(server.requestCount("POST /auth/logout"), 1) << "the server never heard of it";
        EXPECT_THAT(filesWithTextsIn(profile), IsEmpty()) << "the close did not wait for the wipe";
    }
    EXPECT_THAT(alice.log().toStdString(), HasSubstr("Ended by " + by.toStdString()));

    server.faults().release();
    alice.startWith({QString(), QString(), chatId});
    const auto started = alice.tell({{"window", true}});
    EXPECT_FALSE(started["restored"].boolean()) << "the sign-out did not hold";
    EXPECT_EQ(started["location"].string(), "/login");
    EXPECT_THAT(filesWithTextsIn(profile), IsEmpty()) << alice.log().right(6000).toStdString();
}

const CutShort cutsShort[] = {
    {"leave", "kill"},      {"leave", "close"},      {"pushToken", "kill"}, {"pushToken", "close"},
    {"logoutWait", "kill"}, {"logoutWait", "close"}, {"wipe", "kill"},      {"wipe", "close"},
};

INSTANTIATE_TEST_SUITE_P(Ends, SignOutCutShort, ValuesIn(cutsShort), [](const auto& end) {
    return std::string(end.param.step) + "By" + (std::string(end.param.by) == "kill" ? "Kill" : "Close");
});

/// Alice's session ends at another device of hers, which signs this one out, while her window holds her chat
/// and a text that waits to be sent. The window wipes every text of hers from the profile and shows the
/// sign-in page.
TEST_F(SignOutCutShort, ASessionEndedFromAnotherDeviceLeavesNoTextOfTheAccount)
{
    server.as("bob").sendText(chatId, receivedText);
    Client alice(profile, {"alice", server.password(), chatId});
    alice.tell({{"store", 2000}});
    ASSERT_TRUE(waitUntil([&] { return storedRows() > 0; }, 30s));
    ASSERT_EQ(alice.tell({{"window", true}})["location"].string(), "/home");
    server.faults().failWith("POST /message/send", 502, devserver::Faults::always);
    alice.tell({{"send", unsentText}});
    ASSERT_TRUE(waitUntil([&] { return preferencesHold(unsentText); }, 30s));

    const auto device = alice.tell({{"device", true}})["device"].string();
    ASSERT_EQ(server.as("alice").remove("/user/devices/" + device).code(), 0);
    EXPECT_TRUE(waitUntil([&] { return filesWithTextsIn(profile).isEmpty(); }, 30s))
        << filesWithTextsIn(profile).join(", ").toStdString() << '\n'
        << alice.log().right(4000).toStdString();
    EXPECT_TRUE(
        waitUntil([&] { return alice.tell({{"location", true}})["location"].string() == "/login"; }, 30s));
}

} // namespace
} // namespace jorvex
