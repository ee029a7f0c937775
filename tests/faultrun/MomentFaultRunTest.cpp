#include "TwoClients.h"
#include "tools/devserver/model/Moments.h"

namespace jorvex {
namespace {

constexpr int writeCount = 120;

/// Alice and bob post to their timelines and comment on their posts while the server delays, fails with 502,
/// answers twice or commits and then drops its answer; alice's client is killed on the way, and carol signs
/// in on it for a moment. Whoever was not told "done" tries again under the same request id, as the page
/// does.
class MomentFaultRun : public TwoClients {
protected:
    void breakSomething()
    {
        static constexpr std::array targets{"POST /moment/publish", "POST /moment/*/comment", "*"};
        inject(targets[random() % targets.size()], random() % 10);
    }

    /// Lets time pass until the client has told what became of the write.
    QString outcomeOf(Client& client, const QString& requestId)
    {
        QString outcome;
        waitUntil(
            [&] {
                outcome = client.tell({{"writes", true}})["writes"][requestId].string();
                if (outcome.isEmpty())
                    pass(Duration(100 + waits() % 400));
                return !outcome.isEmpty();
            },
            60s);
        return outcome.isEmpty() ? QString("never told") : outcome;
    }

    struct Write {
        int writer;
        QJsonObject command;
        QString text;
        QString outcome;
    };

    void write(Write& write)
    {
        auto& client = *clients[write.writer];
        client.tell(write.command);
        write.outcome = outcomeOf(client, write.command["requestId"].toString());
    }

    QStringList posts()
    {
        QStringList texts;
        for (const auto& moment : server.backend().state<devserver::Moments>().all)
            texts.append(moment.content);
        return texts;
    }

    QStringList comments()
    {
        QStringList texts;
        for (const auto& moment : server.backend().state<devserver::Moments>().all) {
            for (const auto& comment : moment.comments)
                texts.append(comment.content);
        }
        return texts;
    }

    /// A post of that user that is on the server, if any.
    QString postOf(int writer)
    {
        const auto userId = server.userId(writer == 0 ? "alice" : "bob");
        QStringList ids;
        for (const auto& moment : server.backend().state<devserver::Moments>().all) {
            if (moment.userId == userId)
                ids.append(QString::number(moment.id));
        }
        return ids.isEmpty() ? QString() : ids[random() % ids.size()];
    }
};

TEST_F(MomentFaultRun, EachPostAndCommentIsMadeOnceAndShownAsDoneOnlyWhenMade)
{
    SCOPED_TRACE("JORVEX_FAULT_SEED=" + std::to_string(seed));
    QList<Write> writes;
    const int killAt = 20 + random() % 80;
    const int switchAt = (killAt + 1 + random() % 60) % writeCount;
    for (int number = 0; number < writeCount; ++number) {
        breakSomething();
        const int writer = number == killAt || number == switchAt ? 0 : random() % 2;
        const auto requestId = QString("write-%1").arg(number);
        const auto on = random() % 3 ? QString() : postOf(writer);
        const auto text = QString(on.isEmpty() ? "post #%1" : "comment #%1").arg(number, 3, 10, QChar('0'));
        auto& made = writes.emplaceBack(
            Write{writer,
                  on.isEmpty() ? QJsonObject{{"post", text}, {"requestId", requestId}}
                               : QJsonObject{{"comment", text}, {"on", on}, {"requestId", requestId}},
                  text});
        if (number == killAt) {
            clients[writer]->tell(made.command);
            ASSERT_NO_FATAL_FAILURE(killAndRestartAlice());
            made.outcome = "killed";
            continue;
        }
        if (number == switchAt) {
            // Carol signs in on alice's client while the write is on its way, and back again.
            clients[writer]->tell(made.command);
            pass(Duration(waits() % 300));
            server.faults().clear();
            ASSERT_NO_FATAL_FAILURE(signIn(alice, "carol"));
            ASSERT_NO_FATAL_FAILURE(signIn(alice, "alice"));
            made.outcome = "switched";
            continue;
        }
        write(made);
    }

    // Those who were not told that it was done try again, with the same request ids.
    server.faults().clear();
    for (auto& made : writes) {
        if (made.outcome != "done" && made.outcome != "inReview" && made.outcome != "refused")
            write(made);
    }
    const auto onServer = posts() + comments();
    for (const auto& made : writes) {
        EXPECT_EQ(onServer.count(made.text), made.outcome == "refused" ? 0 : 1)
            << made.text.toStdString() << " was told " << made.outcome.toStdString();
    }
    EXPECT_EQ(onServer.size(), QSet(onServer.begin(), onServer.end()).size()) << "a write was made twice";
    for (const auto& moment : server.backend().state<devserver::Moments>().all) {
        EXPECT_NE(moment.userId, server.userId("carol")) << moment.content.toStdString() << " by carol";
        for (const auto& comment : moment.comments)
            EXPECT_NE(comment.userId, server.userId("carol")) << comment.content.toStdString() << " by carol";
    }
    for (const auto* client : clients)
        EXPECT_FALSE(client->log().contains("[Uncaught]"));
}

} // namespace
} // namespace jorvex
