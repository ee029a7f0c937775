#include "TwoClients.h"
#include "core/services/storage/Sql.h"

namespace jorvex {
namespace {

constexpr int storedCount = 10'000;
constexpr auto storedText = "stored on this device";

/// Another device signs alice's client out while its store holds a chat of ten thousand messages, and the
/// process is killed the moment the session ends, where the sign-in page shows, as a crash or a power cut
/// would end it. When it starts again, nothing of hers is left in the store.
class SignOutKill : public ServerTest {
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

TEST_F(SignOutKill, AForcedSignOutKilledAtTheSignInPageLeavesNothingOfTheAccount)
{
    server.as("bob").sendText(chatId, "are you there?");
    Client alice(profile, {"alice", server.password(), chatId});
    alice.tell({{"store", storedCount}});
    ASSERT_GE(rowsOf("MessageModel"), storedCount);
    ASSERT_GE(rowsOf("ChatModel"), 1);
    ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") == 1; }, 30s));

    alice.tell({{"dieOnSignOut", true}});
    const auto device = alice.tell({{"device", true}})["device"].string();
    server.push("alice", "force_logout", {{"device_ids", QJsonArray{device}}});
    ASSERT_TRUE(alice.endsBySignal()) << alice.log().right(3000).toStdString();
    EXPECT_THAT(alice.log().toStdString(), HasSubstr("Force logout triggered for this device"));

    alice.startWith({QString(), QString(), chatId});
    const auto started = alice.tell({{"storeOpen", true}});
    EXPECT_FALSE(started["restored"].boolean()) << "the sign-out did not hold";
    EXPECT_TRUE(started["storeOpen"].boolean());
    EXPECT_THAT(whatIsLeft(), IsEmpty());
}

} // namespace
} // namespace jorvex
