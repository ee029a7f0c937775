#include "support/server/ServerTest.h"
#include "tools/devserver/model/Wallets.h"

namespace jorvex {
namespace {

using devserver::Response;

/// Alice, bob and carol with ¥100 each and a PIN, a private chat of alice and bob, and a group of all three.
class DevServerWallet : public ServerTest {
protected:
    DevServerWallet()
    {
        for (const auto* name : {"alice", "bob", "carol"})
            server.fundWallet(name, 100'00, "135790");
        direct = alice.chatWith("bob");
        group = bob.createGroup("Friends", {"alice", "carol"});
    }

    qsizetype ledgerSize(const QString& name)
    {
        return server.wallets().entriesOf(server.userId(name)).size();
    }
    QJsonObject transferBody(const QString& requestId, double amount = 30)
    {
        return {{"chat_id", direct},
                {"receiver_id", server.userId("bob")},
                {"amount", amount},
                {"request_id", requestId},
                {"pay_password", "135790"}};
    }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
    QString direct;
    QString group;
};

TEST_F(DevServerWallet, ARequestIdMovesMoneyOnce)
{
    const auto first = alice.post("/wallet/v2/transfer/send", transferBody("r1"));
    ASSERT_EQ(first.code(), 0) << first.message().toStdString();
    auto retry = transferBody("r1");
    retry["pay_password"] = "000000";
    EXPECT_EQ(alice.post("/wallet/v2/transfer/send", retry).data(), first.data())
        << "a repeat gets the first answer, whatever PIN it brings";
    EXPECT_EQ(alice.post("/wallet/v2/transfer/send", transferBody("r1", 31)).code(), 409);
    EXPECT_EQ(server.walletBalance("alice"), 70'00);
    EXPECT_EQ(alice.get("/wallet/v2/debits/r1").data()["status"], "debited");
    EXPECT_EQ(alice.get("/wallet/v2/debits/r2").data()["status"], "not_found");
    EXPECT_EQ(bob.get("/wallet/v2/debits/r1").data()["status"], "not_found") << "request ids are per user";

    const auto id = first.data()["id"].toString();
    EXPECT_EQ(alice.post("/wallet/v2/transfer/" + id + "/accept").code(), 403);
    EXPECT_EQ(bob.post("/wallet/v2/transfer/" + id + "/accept").code(), 0);
    EXPECT_EQ(bob.post("/wallet/v2/transfer/" + id + "/accept").code(), 400);
    EXPECT_EQ(bob.post("/wallet/v2/transfer/" + id + "/reject").code(), 400);
    EXPECT_EQ(server.walletBalance("bob"), 130'00);
    EXPECT_EQ(carol.get("/wallet/transfer/" + id).code(), 403);
}

TEST_F(DevServerWallet, RefusesABadDebitBeforeAnyMoneyMoves)
{
    const struct {
        QJsonObject change;
        int code;
    } cases[] = {
        {{{"pay_password", "12345"}}, 400},
        {{{"pay_password", "000000"}}, 403},
        {{{"amount", 0}}, 400},
        {{{"amount", -1}}, 400},
        {{{"amount", 0.001}}, 400},
        {{{"amount", "30"}}, 400},
        {{{"amount", 1e9}}, 400},
        {{{"amount", 100.01}}, 422},
        {{{"request_id", ""}}, 400},
        {{{"receiver_id", server.userId("carol")}}, 403},
    };
    for (const auto& [change, code] : cases) {
        auto body = devserver::merged(transferBody(devserver::newId()), change);
        EXPECT_EQ(alice.post("/wallet/v2/transfer/send", body).code(), code)
            << QJsonDocument(change).toJson().toStdString();
    }
    const auto dave = server.addUser("dave");
    Q_UNUSED(dave);
    EXPECT_EQ(server.as("dave").post("/wallet/v2/transfer/send", transferBody("x")).code(), 403)
        << "an outsider of the chat";
    EXPECT_EQ(server.walletBalance("alice"), 100'00);
    EXPECT_EQ(ledgerSize("alice"), 1);
}

TEST_F(DevServerWallet, ARedPacketIsSharedOnceEachAndItsRestGoesBack)
{
    const auto sent = bob.post("/wallet/v2/red-packet/send", {{"chat_id", group},
                                                              {"type", "lucky"},
                                                              {"total_amount", 10},
                                                              {"total_count", 3},
                                                              {"message", "hi"},
                                                              {"request_id", "p"},
                                                              {"pay_password", "135790"}});
    ASSERT_EQ(sent.code(), 0) << sent.message().toStdString();
    const auto id = sent.data()["id"].toString();
    EXPECT_EQ(server.walletBalance("bob"), 90'00);

    const auto aliceShare = alice.post("/wallet/v2/red-packet/" + id + "/claim");
    const auto carolShare = carol.post("/wallet/v2/red-packet/" + id + "/claim");
    ASSERT_EQ(aliceShare.code(), 0);
    ASSERT_EQ(carolShare.code(), 0);
    EXPECT_EQ(alice.post("/wallet/v2/red-packet/" + id + "/claim").code(), 400);
    const auto taken = server.walletBalance("alice") + server.walletBalance("carol") - 200'00;
    EXPECT_GE(taken, 2);
    const auto left = alice.get("/wallet/red-packet/" + id).data().toObject();
    EXPECT_EQ(left["remaining_count"], 1);
    EXPECT_EQ(std::llround(left["remaining_amount"].toDouble() * 100) + taken, 10'00);
    EXPECT_EQ(left["is_claimed"], true);

    Clock::advance(std::chrono::seconds(devserver::walletItemLifetimeSeconds + 1));
    const auto expired = bob.get("/wallet/red-packet/" + id).data().toObject();
    EXPECT_EQ(expired["status"], "expired");
    EXPECT_EQ(expired["remaining_count"], 1) << "two of the three were claimed, whatever went back";
    EXPECT_EQ(std::llround(expired["remaining_amount"].toDouble() * 100) + taken, 10'00)
        << "the rest still shows once it went back";
    EXPECT_EQ(server.walletBalance("bob") + taken, 100'00) << "the third share went back";
    EXPECT_EQ(bob.post("/wallet/v2/red-packet/" + id + "/claim").code(), 400);
}

TEST_F(DevServerWallet, OnlyTheWalletPostsPaymentCards)
{
    const auto forged =
        QString::fromUtf8(QJsonDocument(QJsonObject{{"id", "rp-forged"}, {"amount", 888}, {"count", 1}})
                              .toJson(QJsonDocument::Compact));
    for (const int type : {devserver::messageType::redPacket, devserver::messageType::transfer}) {
        const auto sent =
            alice.post("/message/send",
                       {{"chat_id", direct}, {"type", type}, {"content", QJsonObject{{"text", forged}}}});
        EXPECT_EQ(sent.status, 400) << type;
        EXPECT_EQ(sent.message(), "当前消息类型暂不支持发送");
    }
    EXPECT_TRUE(bob.get("/message/list?chat_id=" + direct).data()["list"].toArray().isEmpty());
}

TEST_F(DevServerWallet, ATransferThatNobodyTakesGoesBackOnce)
{
    const auto id = alice.post("/wallet/v2/transfer/send", transferBody("t")).data()["id"].toString();
    Clock::advance(std::chrono::seconds(devserver::walletItemLifetimeSeconds + 1));
    EXPECT_EQ(alice.get("/wallet/transfer/" + id).data()["status"], "expired");
    EXPECT_EQ(bob.post("/wallet/v2/transfer/" + id + "/accept").code(), 400);
    alice.get("/wallet");
    EXPECT_EQ(server.walletBalance("alice"), 100'00);
    EXPECT_EQ(server.walletBalance("bob"), 100'00);
}

TEST_F(DevServerWallet, TheStandInCashierPaysAnOrderOnce)
{
    const auto order =
        alice.post("/wallet/v2/online-pay/create", {{"amount", 25.5}, {"channel", "wechat"}}).data();
    const auto number = order["out_trade_no"].toString();
    EXPECT_TRUE(order["wechat_h5_url"].toString().endsWith("/cashier/pay/" + number));
    EXPECT_EQ(alice.get("/wallet/online-pay/order/" + number).data()["status"], "pending");
    EXPECT_EQ(bob.get("/wallet/online-pay/order/" + number).code(), 404);

    const auto pay = [&] {
        return server.routes().answer(server.backend(),
                                      {.method = "GET", .path = "/cashier/pay/" + number + "/confirm"});
    };
    EXPECT_EQ(pay().status, 200);
    EXPECT_EQ(pay().status, 200);
    EXPECT_EQ(alice.get("/wallet/online-pay/order/" + number).data()["status"], "paid");
    EXPECT_EQ(server.walletBalance("alice"), 125'50);
}

TEST_F(DevServerWallet, APinIsSetOnceAndChangedOnlyWithTheOldOne)
{
    EXPECT_EQ(alice.post("/wallet/v2/pay-password", {{"password", "111111"}}).code(), 403);
    EXPECT_EQ(
        alice.post("/wallet/v2/pay-password", {{"password", "11111"}, {"old_password", "135790"}}).code(),
        400);
    EXPECT_EQ(
        alice.post("/wallet/v2/pay-password", {{"password", "111111"}, {"old_password", "135790"}}).code(),
        0);
    EXPECT_EQ(alice.post("/wallet/verify-password", {{"password", "111111"}}).data()["valid"], true);
    EXPECT_EQ(alice.post("/wallet/verify-password", {{"password", "135790"}}).data()["valid"], false);
    const auto stored = server.wallets().of(server.userId("alice"));
    EXPECT_FALSE(stored.pinHash.contains("111111"));

    server.addUser("dave");
    EXPECT_EQ(server.as("dave").post("/wallet/v2/transfer/send", transferBody("d")).code(), 403);
    EXPECT_EQ(server.as("dave").post("/wallet/verify-password", {{"password", "111111"}}).code(), 422);
}

TEST_F(DevServerWallet, AWithdrawalGoesOnlyThroughAnOpenMethodAndWithinItsLimits)
{
    const auto withdraw = [&](qint64 method, double amount) {
        return alice.post("/wallet/v2/withdraw",
                          {{"method_id", method},
                           {"amount", amount},
                           {"form_data", R"({"account": "alice@example.com", "name": "Alice"})"},
                           {"request_id", devserver::newId()},
                           {"pay_password", "135790"}});
    };
    for (const qint64 method : {3, 99})
        EXPECT_EQ(withdraw(method, 20).message(), "提现方式不存在") << method;
    EXPECT_EQ(withdraw(1, 5).message(), "提现金额超出限额");
    EXPECT_EQ(withdraw(1, 20).code(), 0);
    EXPECT_EQ(server.walletBalance("alice"), 80'00);
}

} // namespace
} // namespace jorvex
