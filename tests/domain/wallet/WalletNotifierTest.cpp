/*
 * Checks that the wallet never pays twice and never calls a payment failed when it may have gone
 * through. Each debit is sent under a request id, and a receipt for that id is kept until the
 * outcome is certain. While a receipt is open, other debits are held back; repeating the same id,
 * or dismissing the receipt, clears the way. The tests lose, hold or replace answers and then
 * compare the receipts, the error shown, the requests sent and the balance on the server.
 */
#include "domain/wallet/WalletNotifier.h"
#include "core/utils/Preferences.h"
#include "support/live/LiveTest.h"
#include "support/server/Retries.h"

namespace jorvex {
namespace {

constexpr auto transferPath = "POST /wallet/v2/transfer/send";

/// Alice with ¥100 and the PIN 135790, and a private chat with bob.
class WalletNotifierTest : public LiveTest {
protected:
    WalletNotifierTest()
    {
        // Amounts are in cents, with the digit mark set before the last two: 100'00 is 10,000
        // cents. The wallet is funded before it is loaded, so the state starts with this balance.
        server.fundWallet("alice", 100'00, "135790");
        chatId = server.as("alice").chatWith("bob");
        await(wallet().loadWallet());
    }

    WalletNotifier& wallet() { return walletNotifierProvider(); }
    TransferRequest toBob(qint64 cents)
    {
        return {chatId, server.userId("bob"), std::nullopt, Money::fromCents(cents)};
    }
    std::optional<TransferInfo> transfer(const QString& requestId, qint64 cents = 30'00,
                                         const QString& pin = "135790")
    {
        // A repeated request id stands for the user trying the same payment again; a new id is a
        // new payment.
        return awaitThroughRetries(wallet().transfer(toBob(cents), pin, requestId));
    }
    // Needs a loaded wallet, as the optional is read unchecked. After a sign-in, `loadWallet` has
    // to come first. Each call tells the id of the current account's wallet.
    qint64 walletId() const { return walletNotifierProvider().state().wallet->id; }

    QString chatId;
};

TEST_F(WalletNotifierTest, ADebitWhoseAnswersAreLostStaysUnconfirmedAndHoldsBackEveryOther)
{
    server.faults().dropAnswer(transferPath, devserver::Faults::always);
    EXPECT_FALSE(transfer("first"));
    // The message asks for a check instead of telling a failure, because 30'00 has in fact left
    // the account.
    EXPECT_EQ(wallet().state().error, WalletNotifier::checkReceiptText());
    EXPECT_THAT(wallet().pendingDebits(walletId()), ElementsAre("first"));
    EXPECT_EQ(server.walletBalance("alice"), 70'00) << "the server took it";
    server.faults().clear();

    const auto sent = server.requestCount(transferPath);
    // Held back in the client: the request count does not move. A membership is held back by an
    // open transfer too, so the rule spans all the kinds of debit tried here.
    EXPECT_FALSE(transfer("second"));
    EXPECT_FALSE(
        awaitThroughRetries(wallet().purchaseMembership({.id = 1, .price = 30}, "135790", "third", "")));
    EXPECT_EQ(server.requestCount(transferPath), sent);
    EXPECT_EQ(server.requestCount("POST /wallet/v2/membership/purchase"), 0);
    EXPECT_EQ(wallet().state().error, WalletNotifier::checkReceiptText());

    // The check asks the server about one id. "second" was never sent, so the server has no debit
    // under it.
    EXPECT_TRUE(awaitThroughRetries(wallet().isDebitConfirmed("first")));
    EXPECT_FALSE(awaitThroughRetries(wallet().isDebitConfirmed("second")));
    // The repeat is let through although a receipt is open, since the receipt is its own. It is
    // answered from the first debit: the balance stays at 70'00 and the receipt is cleared.
    const auto again = transfer("first");
    ASSERT_TRUE(again) << "the same request id is answered as the first time";
    EXPECT_TRUE(wallet().pendingDebits(walletId()).isEmpty());
    EXPECT_EQ(server.walletBalance("alice"), 70'00);
    EXPECT_EQ(wallet().state().balance().cents(), 70'00);
}

TEST_F(WalletNotifierTest, ADebitIsCheckedByItsOwnAnswerAndNotByAnother)
{
    ASSERT_TRUE(transfer("first"));
    // An answer that names another debit is out of step on its connection; the check asks again.
    const auto other = devserver::Response(QJsonObject{{"request_id", "first"}, {"status", "debited"}});
    // The replaced answer tells of "first" while "third" is asked about. Taken at its word, it
    // would confirm a payment that was never made. The second request gets the server's real
    // answer, hence the count of 2.
    server.faults().answerWith("GET /wallet/v2/debits/*", other);
    EXPECT_FALSE(awaitThroughRetries(wallet().isDebitConfirmed("third")));
    EXPECT_EQ(server.requestCount("GET /wallet/v2/debits/*"), 2);
    EXPECT_TRUE(awaitThroughRetries(wallet().isDebitConfirmed("first")));
}

TEST_F(WalletNotifierTest, AReceiptOutlivesARestartButNotAnotherWallet)
{
    server.faults().dropAnswer(transferPath, devserver::Faults::always);
    transfer("lost");
    server.faults().clear();
    // Read before the restart, while the wallet is still loaded.
    const auto id = walletId();

    restartContainer();
    signIn("alice");
    await(wallet().loadWallet());
    // The receipt was stored outside the container and is found again by the wallet's id, so a
    // restart does not open the way for a second payment.
    EXPECT_THAT(wallet().pendingDebits(id), ElementsAre("lost"));
    EXPECT_FALSE(transfer("new"));
    EXPECT_TRUE(wallet().pendingDebits(id + 1).isEmpty()) << "another account's wallet";
    // Dismissing the receipt lifts the hold, and the very transfer that was refused above goes
    // through.
    wallet().dismissDebit(id, "lost");
    EXPECT_TRUE(transfer("new"));
}

TEST_F(WalletNotifierTest, ADebitStaysWithTheAccountThatStartedIt)
{
    // Kept now, because `walletId` tells bob's wallet once he has signed in.
    const auto aliceWallet = walletId();
    server.faults().hold(transferPath);
    auto started = wallet().transfer(toBob(10'00), "135790", "alice-1");
    awaitHeld();
    // The account changes while alice's payment is on its way. Its outcome arrives when bob is
    // signed in and must touch neither his state nor his receipts.
    signIn("bob");
    server.faults().release();
    settle();
    await(wallet().loadWallet());
    EXPECT_NE(walletId(), aliceWallet);
    EXPECT_FALSE(wallet().state().error) << "bob is told nothing of alice's payment";
    EXPECT_TRUE(wallet().pendingDebits(walletId()).isEmpty());
    EXPECT_THAT(wallet().pendingDebits(aliceWallet), ElementsAre("alice-1"))
        << "alice checks it the next time she signs in";
}

TEST_F(WalletNotifierTest, ACertainRefusalOfAFirstAttemptDropsItsReceipt)
{
    // The wrong PIN settles it: no money moved, so the receipt goes and the next debit is free to
    // start.
    EXPECT_FALSE(transfer("wrong-pin", 30'00, "000000"));
    EXPECT_EQ(wallet().state().error, "Incorrect payment password");
    EXPECT_TRUE(wallet().pendingDebits(walletId()).isEmpty());
    // 500'00 is more than the 100'00 in the wallet, which is as certain a refusal.
    EXPECT_FALSE(transfer("too-much", 500'00));
    EXPECT_TRUE(wallet().pendingDebits(walletId()).isEmpty());

    // A refusal that says nothing about whether the money moved keeps it.
    refuse(transferPath, 404, "not here");
    EXPECT_FALSE(transfer("odd"));
    EXPECT_THAT(wallet().pendingDebits(walletId()), ElementsAre("odd"));
    // So does any refusal of a repeat: the first try may have gone through.
    refuse(transferPath, 422, "余额不足");
    EXPECT_FALSE(transfer("odd"));
    EXPECT_THAT(wallet().pendingDebits(walletId()), ElementsAre("odd"));
    // Both made-up refusals stood in for the server's handling, so no money moved in the end.
    EXPECT_EQ(server.walletBalance("alice"), 100'00);
}

TEST_F(WalletNotifierTest, AnAnswerWithoutItsRecordIsNoSuccess)
{
    // An answer that reports success but carries no transfer proves nothing, so it is treated like
    // a lost one and the receipt stays.
    answer(transferPath, {});
    EXPECT_FALSE(transfer("empty"));
    EXPECT_EQ(wallet().state().error, WalletNotifier::checkReceiptText());
    EXPECT_THAT(wallet().pendingDebits(walletId()), ElementsAre("empty"));
}

TEST_F(WalletNotifierTest, OneWriteAtATime)
{
    server.faults().hold(transferPath);
    auto first = wallet().transfer(toBob(10'00), "135790", "one");
    awaitHeld();
    // Refused at once while the transfer is still held, so it is neither queued nor sent. Changing
    // the PIN and paying share one lock.
    EXPECT_FALSE(await(wallet().setPayPassword("111111", "135790")));
    EXPECT_EQ(wallet().state().error, "An operation is already in progress. Please wait.");
    EXPECT_FALSE(await(wallet().transfer(toBob(10'00), "135790", "two")));
    server.faults().release();
    EXPECT_TRUE(await(first));
    // Only "one" was paid: 100'00 - 10'00.
    EXPECT_EQ(server.walletBalance("alice"), 90'00);
}

TEST_F(WalletNotifierTest, AWithdrawalGoesThroughTheReceiptToo)
{
    const WithdrawRequest request{1, R"({"account":"a@b.c","name":"Alice"})", Money::fromCents(20'00)};
    server.faults().dropAnswer("POST /wallet/v2/withdraw", devserver::Faults::always);
    EXPECT_FALSE(awaitThroughRetries(wallet().createWithdrawRequest(request, "135790", "w1")));
    EXPECT_EQ(wallet().state().error, WalletNotifier::checkReceiptText());
    server.faults().clear();
    // "w2" is held back by the open receipt of "w1", as with transfers. Repeating "w1" then
    // succeeds without a second payout, so 20'00 is taken once.
    EXPECT_FALSE(awaitThroughRetries(wallet().createWithdrawRequest(request, "135790", "w2")));
    EXPECT_TRUE(awaitThroughRetries(wallet().createWithdrawRequest(request, "135790", "w1")));
    EXPECT_EQ(server.walletBalance("alice"), 80'00) << "paid out once";
}

TEST_F(WalletNotifierTest, AnOrderWithoutARequestIdIsNeverSentTwice)
{
    for (const auto* path : {"POST /wallet/v2/recharge-order", "POST /wallet/v2/online-pay/create"})
        server.faults().dropAnswer(path, devserver::Faults::always);
    // These calls go to the service itself and carry no request id. The server could not recognise
    // a repeat, so a lost answer has to end in a failure after a single request, even where other
    // calls are retried.
    auto& service = walletServiceProvider();
    EXPECT_FALSE(
        awaitThroughRetries(service.createRechargeOrder(1, Money::fromCents(20'00), {}, {})).isSuccess());
    EXPECT_FALSE(awaitThroughRetries(service.createOnlinePay("wechat", Money::fromCents(20'00))).isSuccess());
    EXPECT_EQ(server.requestCount("POST /wallet/v2/recharge-order"), 1);
    EXPECT_EQ(server.requestCount("POST /wallet/v2/online-pay/create"), 1);
}

TEST_F(WalletNotifierTest, AnIdFromAMessageNamesOneSegment)
{
    EXPECT_FALSE(await(walletServiceProvider().getRedPacket("../../user/me")).isSuccess());
    // From /wallet/red-packet/ this id would lead to /wallet/v2/transfer/send and turn a claim
    // into a payment. "../../user/me" above would lead to /user/me in the same way.
    EXPECT_FALSE(await(walletServiceProvider().claimRedPacket("x/../../v2/transfer/send")).isSuccess());
    EXPECT_EQ(server.requestCount("GET /user/me"), 0);
    ASSERT_EQ(server.requestCount("GET /wallet/red-packet/*"), 1);
    EXPECT_TRUE(
        server.requests("GET /wallet/red-packet/*").first().path.endsWith("/red-packet/..%2F..%2Fuser%2Fme"));
    EXPECT_EQ(server.requestCount("POST /wallet/v2/transfer/send"), 0);
}

TEST_F(WalletNotifierTest, ANewWalletSetsAndVerifiesItsPin)
{
    signIn("bob");
    await(wallet().loadWallet());
    EXPECT_FALSE(wallet().state().wallet->hasPayPassword);
    // The new PIN comes first and the old one second; a wallet without a PIN has no old one to
    // give.
    EXPECT_TRUE(await(wallet().setPayPassword("246802", std::nullopt)));
    EXPECT_TRUE(wallet().state().wallet->hasPayPassword);
    EXPECT_TRUE(await(wallet().verifyPayPassword("246802")));
    EXPECT_FALSE(await(wallet().verifyPayPassword("246803")));
    EXPECT_EQ(wallet().state().error, "PIN verification failed. Try again.")
        << "a wrong PIN is told as such, not with the message of the answer that brought it";
    // Once a PIN is set, the old one must match: 246802 is in force, so 000000 is turned down.
    EXPECT_FALSE(await(wallet().setPayPassword("111111", "000000")));
    EXPECT_EQ(wallet().state().error, "The old password is incorrect");
}

} // namespace
} // namespace jorvex
