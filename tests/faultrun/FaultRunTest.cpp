#include "TwoClients.h"
#include "tools/devserver/model/Chats.h"
#include "tools/devserver/model/Wallets.h"

namespace jorvex {
namespace {

constexpr int textCount = 500;
constexpr int debitCount = 200;
constexpr auto pin = "135790";

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

/// Two clients write to each other while everything between them goes wrong; alice's client is killed once,
/// and carol signs in on it for a while.
class FaultRun : public TwoClients {
protected:
    void breakSomething()
    {
        const auto* target = random() % 4 ? "POST /message/send" : "*";
        switch (random() % 40) {
        case 0:
        case 1:
            return server.faults().delay(target, Duration(random() % 5000));
        case 2:
        case 3:
            return server.faults().dropAnswer(target, 1 + random() % 2);
        case 4:
        case 5:
            return server.faults().failWith(target, 502, 1 + random() % 4);
        case 6:
            return server.expireTokens();
        case 7:
            return server.cutSockets();
        case 8:
        case 9:
            return server.faults().doubleAnswer(target);
        }
    }

    void exchangeTexts()
    {
        const int killAt = 100 + random() % 300;
        const int switchAt = (killAt + 1 + random() % 300) % textCount;
        for (int number = 0; number < textCount; ++number) {
            breakSomething();
            auto& writer = number == killAt || number == switchAt ? alice : *clients[random() % 2];
            const auto text = QString("text #%1").arg(number, 3, 10, QChar('0'));
            writer.tell({{"send", text}});
            writer.accepted.append(text);
            if (number == killAt)
                ASSERT_NO_FATAL_FAILURE(killAndRestartAlice());
            if (number == switchAt)
                ASSERT_NO_FATAL_FAILURE(visitAsCarol());
            pass(Duration(random() % 400));
        }
    }

    /// Carol signs in on alice's client while alice's texts are on their way: she is shown none of them, and
    /// none goes out under her name. Signing out clears the account's local data, so what alice had not
    /// sent yet is given up.
    void visitAsCarol()
    {
        // The sign-in itself goes through.
        server.faults().clear();
        const auto unsent = alice.report();
        givenUp = unsent["sending"].strings() + unsent["failed"].strings();
        ASSERT_NO_FATAL_FAILURE(signIn(alice, "carol"));
        pass(Duration(random() % 2000));
        const auto carols = alice.report();
        for (const auto* part : {"shown", "sending", "failed", "stored"})
            EXPECT_THAT(carols[part].strings(), IsEmpty()) << part;
        ASSERT_NO_FATAL_FAILURE(signIn(alice, "alice"));
    }

    /// Lets time pass, with both users scrolling back, until the condition holds for both.
    bool comesToPass(const std::function<bool(Client&)>& condition)
    {
        return waitUntil(
            [&] {
                pass(500ms);
                for (auto* client : clients)
                    client->tell({{"quiet", true}});
                for (auto* client : clients)
                    client->tell({{"scrollBack", true}});
                const bool holdsForAlice = condition(alice);
                return condition(bob) && holdsForAlice;
            },
            60s);
    }

    QStringList delivered() { return server.textsSeenBy("bob"); }

    /// Alice's texts that were still unsent when she signed out.
    QStringList givenUp;
};

TEST_F(FaultRun, NoAcceptedTextIsLostOrDoubled)
{
    SCOPED_TRACE("JORVEX_FAULT_SEED=" + std::to_string(seed));
    ASSERT_NO_FATAL_FAILURE(exchangeTexts());
    server.faults().clear();
    // What went before the sign-out counts as sent; the rest is neither sent nor kept.
    comesToPass([&](Client&) { return server.faults().waitingCount() == 0; });
    alice.accepted.removeIf(
        [&](const QString& text) { return givenUp.contains(text) && !delivered().contains(text); });

    const auto unaccountedFor = [&](Client& client) {
        const auto known = client.report()["failed"].strings() + delivered();
        auto missing = client.accepted;
        missing.removeIf([&](const QString& text) { return known.contains(text); });
        return missing;
    };
    comesToPass([&](Client& client) { return unaccountedFor(client).isEmpty(); });
    for (auto* client : clients)
        ASSERT_THAT(unaccountedFor(*client), IsEmpty())
            << "neither delivered nor shown as failed: "
            << toJsonBytes(client->report().object()).toStdString();

    const auto everything = sorted(alice.accepted + bob.accepted);
    comesToPass([&](Client& client) {
        const auto report = client.tell({{"resendFailed", true}, {"report", true}});
        return delivered().size() >= everything.size() && report["shown"].strings() == delivered() &&
               sorted(report["stored"].strings()) == everything;
    });
    EXPECT_EQ(sorted(delivered()).join(", "), everything.join(", "));
    for (const auto& message : server.chat(chatId).messages)
        EXPECT_NE(message.senderId, server.userId("carol")) << "sent under carol's name";
    for (auto* client : clients) {
        const auto report = client->report();
        EXPECT_EQ(report["shown"].strings().join('\n').toStdString(), delivered().join('\n').toStdString());
        EXPECT_EQ(sorted(report["stored"].strings()).join('\n').toStdString(),
                  everything.join('\n').toStdString());
        EXPECT_THAT(report["failed"].strings(), IsEmpty());
        EXPECT_THAT(report["sending"].strings(), IsEmpty());
        EXPECT_FALSE(client->log().contains("[Uncaught]"));
    }
}

/// Two clients pay each other while the server delays, fails with 502, answers twice or commits and then
/// drops its answer, and one of them is killed on the way.
class DebitFaultRun : public TwoClients {
protected:
    DebitFaultRun() : TwoClients(pin)
    {
        for (const auto* name : {"alice", "bob"})
            server.fundWallet(name, 1000'00, pin);
    }

    void breakSomething()
    {
        const auto* target = random() % 3 ? "POST /wallet/v2/transfer/send" : "*";
        switch (random() % 10) {
        case 0:
            return server.faults().delay(target, Duration(random() % 5000));
        case 1:
        case 2:
            return server.faults().dropAnswer(target, 1 + random() % 4);
        case 3:
            return server.faults().failWith(target, 502, 1 + random() % 4);
        }
    }

    /// Lets time pass until the client has told what became of the debit.
    QString outcomeOf(Client& client, const QString& requestId)
    {
        for (int turn = 0; turn < 200; ++turn) {
            const auto outcome = client.tell({{"outcomes", true}})["outcomes"][requestId].string();
            if (!outcome.isEmpty())
                return outcome;
            pass(Duration(200 + waits() % 800));
        }
        return "never told";
    }

    /// Settles what a client still holds as unconfirmed the way its user would: check it, and retry it under
    /// its own id while the server has not taken it.
    void settle(Client& client, std::map<QString, QString>& outcomes)
    {
        for (const auto& requestId : client.tell({{"outcomes", true}})["pending"].strings()) {
            client.tell({{"check", requestId}});
            QString check;
            for (int turn = 0; turn < 200 && check.isEmpty(); ++turn) {
                pass(500ms);
                check = client.tell({{"outcomes", true}})["checks"][requestId].string();
            }
            if (check == "debited") {
                client.tell({{"dismiss", requestId}});
                outcomes[requestId] = "done";
                continue;
            }
            client.tell({{"debit", requestId}, {"cents", costs[requestId]}});
            outcomes[requestId] = outcomeOf(client, requestId);
        }
    }

    std::map<QString, qint64> costs;
};

TEST_F(DebitFaultRun, NoDebitIsTakenTwiceOrShownAsFailedOnceTaken)
{
    SCOPED_TRACE("JORVEX_FAULT_SEED=" + std::to_string(seed));
    std::map<QString, QString> outcomes[2];
    const int killAt = 50 + random() % 100;
    const int switchAt = killAt + 1 + random() % 40;
    for (int number = 0; number < debitCount; ++number) {
        breakSomething();
        const int payer = number == killAt ? 0 : random() % 2;
        auto& client = *clients[payer];
        // Someone who was told "not confirmed" checks before paying again, as the message asks.
        if (random() % 2)
            settle(client, outcomes[payer]);
        const auto requestId = QString("debit-%1").arg(number);
        costs[requestId] = 1 + random() % 300;
        client.tell({{"debit", requestId}, {"cents", costs[requestId]}});
        if (number == killAt) {
            ASSERT_NO_FATAL_FAILURE(killAndRestartAlice());
            outcomes[payer][requestId] = "killed";
            continue;
        }
        outcomes[payer][requestId] = outcomeOf(client, requestId);
        if (number == switchAt) {
            // Carol signs in on alice's client for a while: none of alice's receipts is shown to her.
            const auto pending = alice.tell({{"outcomes", true}})["pending"].strings();
            signIn(alice, "carol");
            EXPECT_THAT(alice.tell({{"outcomes", true}})["pending"].strings(), IsEmpty());
            signIn(alice, "alice");
            EXPECT_EQ(alice.tell({{"outcomes", true}})["pending"].strings(), pending);
        }
    }
    server.faults().clear();
    for (int payer = 0; payer < 2; ++payer)
        settle(*clients[payer], outcomes[payer]);

    const auto& wallets = server.wallets();
    for (int payer = 0; payer < 2; ++payer) {
        const auto payerId = server.userId(payer == 0 ? "alice" : "bob");
        const auto taken = wallets.debits.value(payerId);
        for (const auto& [requestId, told] : outcomes[payer]) {
            // A refusal carries its reason after a colon.
            const auto outcome = told.section(':', 0, 0);
            if (taken.contains(requestId))
                EXPECT_THAT(outcome, AnyOf("done", "unconfirmed", "killed")) << requestId.toStdString();
            else
                EXPECT_THAT(outcome, AnyOf("refused", "held", "unconfirmed", "killed"))
                    << requestId.toStdString();
        }
        EXPECT_THAT(clients[payer]->tell({{"outcomes", true}})["pending"].strings(), IsEmpty());
        qsizetype booked = 0;
        for (const auto& entry : wallets.ledger)
            booked += entry.userId == payerId && entry.type == "transfer_out";
        EXPECT_EQ(booked, taken.size()) << "each request id is booked once";
    }
    EXPECT_FALSE(std::ranges::any_of(wallets.ledger, [&](const auto& entry) {
        return entry.userId == server.userId("carol") && entry.type == "transfer_out";
    })) << "paid under carol's name";
    qint64 sum = 0;
    for (const auto* name : {"alice", "bob"})
        sum += server.walletBalance(name);
    for (const auto& transfer : wallets.transfers)
        sum += transfer.status == "pending" ? transfer.amount : 0;
    EXPECT_EQ(sum, 2000'00) << "no money was made or lost";
    for (const auto* client : clients)
        EXPECT_FALSE(client->log().contains("[Uncaught]"));
}

} // namespace
} // namespace jorvex
