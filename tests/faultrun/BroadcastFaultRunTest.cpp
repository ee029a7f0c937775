#include "TwoClients.h"
#include "tools/devserver/model/Chats.h"
#include "tools/devserver/model/Contacts.h"

#include <QImage>

namespace jorvex {
namespace {

constexpr int recipientCount = 40;

/// Alice sends one picture to each of many friends while the server fails, answers twice or commits and then
/// drops its answer; her client is killed, and her account changed, in the middle of the batch.
class BroadcastFaultRun : public TwoClients {
protected:
    BroadcastFaultRun()
    {
        auto& contacts = server.backend().state<devserver::Contacts>();
        for (int number = 1; number <= recipientCount; ++number) {
            const auto& user = server.addUser(QString("rcpt%1").arg(number));
            contacts.befriend(server.userId("alice"), user.uuid);
            recipients.append(user.uuid);
        }
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(picture);
    }

    void breakSomething()
    {
        static constexpr std::array targets{"POST /message/send", "POST /message/send",
                                            "POST /message/send-status", "POST /upload/image", "*"};
        inject(targets[random() % targets.size()], random() % 12);
    }

    Json broadcasts(Client& client) { return client.tell({{"broadcasts", true}}); }

    void broadcast(Client& client)
    {
        client.tell({{"broadcast", picture}, {"to", QJsonArray::fromStringList(recipients)}});
    }

    /// Lets time pass until the batch in hand has come to an end, or until the server has seen that many more
    /// copies asked for.
    void runFor(Client& client, int sends = recipientCount * 10)
    {
        const int until = server.requestCount("POST /message/send") + sends;
        ASSERT_TRUE(waitUntil(
            [&] {
                pass(Duration(20 + waits() % 300));
                return server.requestCount("POST /message/send") >= until ||
                       !broadcasts(client)["broadcasting"].boolean();
            },
            60s))
            << "the batch neither ends nor sends";
    }

    QStringList unsent(Client& client)
    {
        const auto results = broadcasts(client)["results"];
        auto open = recipients;
        open.removeIf([&](const QString& key) { return results[key].string() == "sent"; });
        return open;
    }

    const QString picture = scratchPath("hike.png");
    QStringList recipients;
};

TEST_F(BroadcastFaultRun, EachFriendGetsOneCopyThroughKillsAndAChangeOfAccount)
{
    SCOPED_TRACE("JORVEX_FAULT_SEED=" + std::to_string(seed));
    breakSomething();
    broadcast(alice);
    ASSERT_NO_FATAL_FAILURE(runFor(alice, 1 + random() % (recipientCount / 2)));
    ASSERT_NO_FATAL_FAILURE(killAndRestartAlice());

    // Carol signs in on alice's client in the middle of the resumed batch: she is shown none of it, and
    // nothing goes out under her name, even when she asks for the same friends.
    breakSomething();
    broadcast(alice);
    ASSERT_NO_FATAL_FAILURE(runFor(alice, 1 + random() % (recipientCount / 2)));
    ASSERT_NO_FATAL_FAILURE(signIn(alice, "carol"));
    const auto carols = broadcasts(alice);
    EXPECT_THAT(carols["results"].object().keys(), IsEmpty());
    EXPECT_THAT(carols["stored"].strings(), IsEmpty());
    broadcast(alice);
    ASSERT_NO_FATAL_FAILURE(runFor(alice));
    const auto carolsOwn = broadcasts(alice)["results"].object();
    EXPECT_FALSE(carolsOwn.toVariantMap().values().contains("sent")) << "carol has none of those friends";
    ASSERT_NO_FATAL_FAILURE(signIn(alice, "alice"));
    EXPECT_THAT(broadcasts(alice)["stored"].strings(), UnorderedElementsAreArray(recipients))
        << "alice's batch waits for her";

    // She resumes until every friend has the picture, the faults going away after a while.
    for (int round = 0; round < 20 && !unsent(alice).isEmpty(); ++round) {
        if (round < 6)
            breakSomething();
        else
            server.faults().clear();
        broadcast(alice);
        ASSERT_NO_FATAL_FAILURE(runFor(alice));
    }
    EXPECT_THAT(unsent(alice), IsEmpty()) << broadcasts(alice)["error"].string().toStdString();
    EXPECT_THAT(broadcasts(alice)["stored"].strings(), IsEmpty()) << "a finished batch is dropped";

    for (const auto& uuid : recipients) {
        const auto* chat = server.backend().chats().findDirect(server.userId("alice"), uuid);
        ASSERT_TRUE(chat) << uuid.toStdString();
        ASSERT_EQ(chat->messages.size(), 1u) << uuid.toStdString();
        EXPECT_EQ(chat->messages.front().senderId, server.userId("alice"));
        EXPECT_EQ(chat->messages.front().type, devserver::messageType::image);
    }
    for (const auto& chat : server.backend().chats().all) {
        for (const auto& message : chat.messages)
            EXPECT_NE(message.senderId, server.userId("carol")) << "sent under carol's name";
    }
    EXPECT_FALSE(alice.log().contains("[Uncaught]"));
}

} // namespace
} // namespace jorvex
