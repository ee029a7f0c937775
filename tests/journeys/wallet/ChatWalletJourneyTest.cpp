/*
 * Follows money sent inside a chat, from the composer's tools through the amount and PIN keypads
 * to the card in the conversation and the sheet it opens. Each step is checked twice, by the text
 * on screen and by the balance or records the test server holds. One party's action must also show
 * on the other's side, so the tests either switch accounts in the same window or let the other
 * party act through the server's API. Amounts on the server are in cents, and everyone starts with
 * 100'00.
 */
#include "domain/wallet/Money.h"
#include "journeys/wallet/FundedJourney.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Wallets.h"

namespace jorvex {
namespace {

/// Bob's group "Friends" with alice and carol, and a private chat of alice and bob, each with a message.
class ChatWalletJourney : public FundedJourney {
protected:
    // The base constructor has funded the three wallets by now. The group and the private chat get
    // their messages here, before anyone signs in, so both are in the inbox for openChat to find.
    ChatWalletJourney()
    {
        keypadScreenshot = "chat-amount-keypad";
        group = server.as("bob").createGroup("Friends", {"alice", "carol"});
        server.as("bob").sendText(group, "Lunch on me");
        direct = server.as("alice").chatWith("bob");
        server.as("bob").sendText(direct, "Hi Alice");
    }

    void useTool(const QString& tool)
    {
        click("composerTools");
        click(tool);
    }
    /// The status line of the conversation's wallet card, once the Clock has let it ask the server.
    QString cardStatus(const QString& expected)
    {
        whileTimeFlies([&] { return shows("walletCardStatus") && textOf("walletCardStatus") == expected; },
                       100ms, 5s);
        // Returns whatever the card says in the end, so if the wait runs out the caller's
        // comparison fails with the actual status in its message.
        return textOf("walletCardStatus");
    }

    QString group;
    QString direct;
};

TEST_F(ChatWalletJourney, ARedPacketSentIntoTheGroupIsOpenedFromItsCard)
{
    // Bob knows Alice by the name he gave her.
    server.backend().state<devserver::Contacts>().books[server.userId("bob")][server.userId("alice")] =
        "Ally";
    signIn("bob");
    openChat("Friends");
    useTool("Red Packet");
    fill("packetCount", "3");
    enterAmount("10");
    click("sendRedPacket");
    enterPin();
    waitUntilGone("sendRedPacket");
    ASSERT_EVENTUALLY(shows("redPacketCard"), true);
    EXPECT_EQ(cardStatus("Claim red packet"), "Claim red packet");
    // The whole packet leaves Bob's balance when it is sent, before anyone claims a share: 100'00
    // less 10'00 is 90'00.
    EXPECT_EQ(server.walletBalance("bob"), 90'00);
    EXPECT_THAT(findAll("redPacketCard"), SizeIs(1)) << "the paid row gave way to the server's message";
    screenshots("red-packet-card");

    switchTo("alice");
    openChat("Friends");
    click("redPacketCard");
    item("redPacketSheet");
    EXPECT_TRUE(shows("Bob's red packet"));
    screenshots("red-packet-sheet");
    click("openRedPacket");
    item("Added to balance");
    // The test does not fix how the ¥10 is split among the three shares, so it takes alice's share
    // from her balance. If that stands at 103'34, she got 334 cents, and the sheet and the card
    // must both show that sum.
    const auto got = server.walletBalance("alice") - 100'00;
    EXPECT_GT(got, 0);
    EXPECT_EQ(textOf("packetAmount"), Money::fromCents(got).yuan());
    screenshots("red-packet-claimed");

    // As low as a window gets at 200% on a small screen: the sheet scrolls rather than run its parts
    // together.
    window().setMinimumSize({});
    resize(800, 420);
    EXPECT_EVENTUALLY(rectOf("redPacketSheet").bottom() <= window().height(), true);
    EXPECT_LE(rectOf("packetAmount").bottom(), rectOf("Red Packet Details").top());
    wheel("redPacketScroller", -10);
    EXPECT_EVENTUALLY(rectOf("Lucky Red Packet").bottom() <= window().height(), true);
    screenshots("red-packet-short-window");
    click("closeSheet");
    waitUntilGone("redPacketSheet");
    EXPECT_EVENTUALLY(textOf("walletCardStatus"), "Claimed " + Money::fromCents(got).yuan());
    item("You claimed the red packet");

    switchTo("bob");
    openChat("Friends");
    // The notice uses the name from Bob's own contact book, not the nickname Alice, and keeps it
    // when the language changes.
    item("Ally claimed the red packet");
    setLanguage(AppLanguage::zhCN);
    item("Ally 领取了红包");
    setLanguage(AppLanguage::en);
}

TEST_F(ChatWalletJourney, ATransferAcceptedByItsReceiverShowsAcceptedOnBothSides)
{
    signIn("alice");
    openChat("Bob");
    useTool("Transfer");
    enterAmount("30");
    click("sendTransfer");
    enterPin();
    waitUntilGone("sendTransfer");
    ASSERT_EVENTUALLY(shows("transferCard"), true);
    // One transfer reads differently on each side. The sender sees "Waiting for recipient" and
    // then "Received by recipient"; the receiver sees "Please accept" and then "Received".
    EXPECT_EQ(cardStatus("Waiting for recipient"), "Waiting for recipient");
    screenshots("transfer-card");

    const auto transfers = server.wallets().transfers;
    // Stops the test if the count is wrong, because firstKey on the next line needs a map that is
    // not empty.
    ASSERT_EQ(transfers.size(), 1);
    const auto id = transfers.firstKey();
    click("transferCard");
    item("transferSheet");
    EXPECT_FALSE(shows("acceptTransfer")) << "the sender cannot take it";
    click("closeSheet");
    waitUntilGone("transferSheet");

    // The receiver accepts on another device: the chat's notice brings the card up to date.
    ASSERT_EQ(server.as("bob").post("/wallet/v2/transfer/" + id + "/accept").code(), 0);
    EXPECT_EVENTUALLY(textOf("walletCardStatus"), "Received by recipient");
    item("Bob received the transfer");
    screenshots("transfer-accepted-sender");

    switchTo("bob");
    openChat("Alice");
    EXPECT_EQ(cardStatus("Received"), "Received");
    click("transferCard");
    item("acceptedBanner");
    EXPECT_FALSE(shows("acceptTransfer"));
    EXPECT_EQ(textOf("transferStatus"), "Received");
    screenshots("transfer-accepted-receiver");
    click("closeSheet");
    waitUntilGone("transferSheet");
    item("You received the transfer");
    setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(textOf("walletCardStatus"), "已收款") << "the card follows the language";
    item("您已收款");
    // The 30 yuan typed by alice arrive as 3,000 cents on top of Bob's 10,000.
    EXPECT_EQ(server.walletBalance("bob"), 130'00);
}

TEST_F(ChatWalletJourney, TheReceiverAcceptsAPendingTransferFromTheSheet)
{
    // Bob sends through the API, so the test can start at the receiver's side with a transfer
    // already waiting. The amount is given in yuan here: 12.5 becomes 1,250 cents, which brings
    // alice to 112'50 once she accepts.
    ASSERT_EQ(server.as("bob")
                  .post("/wallet/v2/transfer/send", {{"chat_id", direct},
                                                     {"receiver_id", server.userId("alice")},
                                                     {"amount", 12.5},
                                                     {"remark", "Tickets"},
                                                     {"pay_password", pin},
                                                     {"request_id", "t-1"}})
                  .code(),
              0);
    signIn("alice");
    openChat("Bob");
    EXPECT_EQ(cardStatus("Please accept"), "Please accept");
    EXPECT_EQ(textOf("walletCardNote"), "Tickets");
    click("transferCard");
    item("acceptTransfer");
    EXPECT_TRUE(shows("Transfer from Bob"));
    screenshots("transfer-sheet");
    click("acceptTransfer");
    item("acceptedBanner");
    EXPECT_EQ(server.walletBalance("alice"), 112'50);
    click("closeSheet");
    EXPECT_EVENTUALLY(textOf("walletCardStatus"), "Received");
}

TEST_F(ChatWalletJourney, TheMoneyToolsOpenNothingWhileTheWalletIsPausedAndAddNothingUnpaid)
{
    // A reference to the server's own switches, so changing them later in the test takes effect
    // while the chat stays open.
    auto& switches = server.wallets().switches;
    switches.writesEnabled = false;
    switches.pinSetupEnabled = false;
    signIn("alice");
    openChat("Bob");
    useTool("Transfer");
    item("钱包当前仅可查看");
    EXPECT_FALSE(shows("sendTransfer"));

    switches.writesEnabled = true;
    useTool("Red Packet");
    item("sendRedPacket");
    click("back");
    waitUntilGone("sendRedPacket");
    // Lets outstanding work finish first; otherwise a row that was added late would slip past the
    // check that there is none.
    settle();
    EXPECT_FALSE(shows("redPacketCard")) << "a page closed without paying adds no row";
    // Covers the whole test, so neither the refused transfer nor the abandoned red packet may have
    // posted anything to the wallet.
    EXPECT_EQ(server.requestCount("POST /wallet/*"), 0);
}

} // namespace
} // namespace jorvex
