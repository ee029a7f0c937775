#include "TwoClients.h"
#include "core/services/storage/Sql.h"

namespace jorvex {
namespace {

constexpr int storedCount = 10'000;
constexpr auto storedText = "stored on this device";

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
    server.as("bob").sendText(chatId, "are you there?");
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

} // namespace
} // namespace jorvex
