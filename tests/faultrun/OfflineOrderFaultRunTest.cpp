#include "TwoClients.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

/// Alice writes in a client of her own, which is killed while the server cannot be reached; bob reads in the
/// real window.
class OfflineOrder : public Journey {
protected:
    /// Alice writes the next texts, 0.9 s apart.
    void write(int count)
    {
        for (int written = 0; written < count; ++written) {
            texts.append(QString("k-%1").arg(texts.size() + 1));
            alice.tell({{"send", texts.last()}});
            alice.tell({{"pass", 900}});
        }
    }

    const QString chatId = server.as("alice").chatWith("bob");
    Client alice{scratchPath("alice"), {"alice", server.password(), chatId}};
    QStringList texts;
};

TEST_F(OfflineOrder, TextsWrittenAroundAKillWhileTheServerCannotBeReachedShowInTheOrderWritten)
{
    signIn("bob");
    openChat("Alice");
    // Every connection to the server is refused.
    server.goOffline();
    write(4);
    alice.kill();
    alice.start();
    ASSERT_TRUE(alice.tell({})["restored"].boolean()) << "the kill cost the session";
    write(3);
    server.goOnline();

    ASSERT_TRUE(whileTimeFlies(
        [&] {
            alice.tell({{"pass", 100}});
            return orderShown("messageList", texts).size() == texts.size();
        },
        100ms, 3min))
        << orderShown("messageList", texts).join(' ').toStdString();
    EXPECT_EQ(orderShown("messageList", texts), texts);
    EXPECT_EQ(server.textsSeenBy("bob"), texts);
    const auto report = alice.report();
    EXPECT_EQ(report["shown"].strings(), texts) << toJsonBytes(report.object()).toStdString();
}

} // namespace
} // namespace jorvex
