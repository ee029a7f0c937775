/*
 * Plays the wallet's money paths through the client's window and checks them against the balances,
 * entries and orders that the development server holds. A test signs a user in, opens a page by
 * its address, works it by item names and visible texts, and then asks the server what really
 * happened. The server counts money in hundredths, so 70'00 stands for the ¥70.00 on the screen.
 * Lost, held and replaced answers come from the server's faults, which are set before the click or
 * page that meets them, and waits are skipped by moving the clock. What is only the server's
 * business, such as accepting a transfer or claiming a part, is posted to it directly as another
 * user.
 */
#include "core/i18n/AppLocalizations.h"
#include "core/router/Address.h"
#include "core/utils/Directories.h"
#include "core/utils/Text.h"
#include "domain/wallet/WalletNotifier.h"
#include "journeys/wallet/FundedJourney.h"
#include "shared/views/prompts/Prompts.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/media/MediaTest.h"
#include "support/window/Browser.h"
#include "support/window/Contrast.h"
#include "tools/devserver/model/Wallets.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTimeZone>

namespace jorvex {
namespace {

/// A private chat of alice and bob, and a group of all three.
class WalletJourney : public FundedJourney {
protected:
    WalletJourney()
    {
        // Both chats exist on the server before a test signs in, because the fixture is built
        // before the test's body runs.
        direct = server.as("alice").chatWith("bob");
        group = server.as("bob").createGroup("Friends", {"alice", "carol"});
    }

    // Needs a signed-in user. The page gets the chat, the payee and the name from its address
    // alone, and the last call finds the send button before the caller goes on to type.
    void openTransfer()
    {
        router().push(makeAddress({"wallet", "transfer"},
                                  {{"chat_id", direct}, {"user_id", server.userId("bob")}, {"name", "Bob"}}));
        item("sendTransfer");
    }

    // The id under which the server knows the private chat; pages take it as chat_id.
    QString direct;
    QString group;
};

// Follows one debit whose outcome the client never hears. It must be paid once in spite of the
// retries, outlive a restart, hold back further payments, and be cleared by the user's own check.
TEST_F(WalletJourney, ATransferWhoseAnswersAreLostIsPaidOnceAndCheckedByHand)
{
    signIn("alice");
    openTransfer();
    screenshots("transfer");
    enterAmount("30");
    EXPECT_EQ(textOf("sendTransfer"), "Transfer ¥30.00");
    // Only the answer is lost: the server still carries the transfer out, as the balance below
    // shows. The fault has to stay on for the retries too, or one of them would bring the
    // confirmation and nothing would be left in doubt.
    server.faults().dropAnswer("POST /wallet/v2/transfer/send", devserver::Faults::always);
    click("sendTransfer");
    screenshots("pin-dialog");
    enterPin();
    // The client's own retries are lost too; their pauses are skipped.
    ASSERT_TRUE(whileTimeFlies(
        [&] { return shows("Debit not confirmed. Check My wallet before paying again."); }, 1500ms));
    // 100.00 less a single 30.00. A retry booked as a new transfer would leave 40.00 or less.
    EXPECT_EQ(server.walletBalance("alice"), 70'00);
    server.faults().clear();

    // After a restart the client can know of the doubtful debit only from what it stored.
    restartClient();
    item("Messages");
    // Taken after the restart and before the next attempts to pay, so that the comparison below
    // covers just those attempts.
    const auto sent = server.requestCount("POST /wallet/*");
    router().push(
        makeAddress({"wallet", "red-packet"}, {{"chat_id", group}, {"type", "group"}, {"name", "Friends"}}));
    item("sendRedPacket");
    EXPECT_EVENTUALLY(textOf("walletBalance"), "Balance ¥70.00");
    enterAmount("5");
    click("sendRedPacket");
    enterPin();
    item("Debit not confirmed. Check My wallet before paying again.");
    // The notifier is called without a page in between, which shows that the refusal does not
    // depend on a page's button or dialog.
    EXPECT_FALSE(
        await(walletNotifierProvider().purchaseMembership({.id = 1, .price = 30}, pin, newUuid(), "")));
    EXPECT_EQ(server.requestCount("POST /wallet/*"), sent) << "nothing was asked to move money";

    router().go("/wallet");
    item("pendingDebit");
    EXPECT_EVENTUALLY(textOf("walletHomeBalance"), "¥70.00");
    screenshots("wallet-unconfirmed");
    // The click looks up what became of the debit. The entry goes away only after the answer has
    // been shown and acknowledged.
    click("pendingDebit");
    item("Debited");
    screenshots("debit-checked");
    click("OK");
    waitUntilGone("pendingDebit");

    EXPECT_EQ(server.wallets().entriesOf(server.userId("alice")).size(), 2)
        << "the demo funds and one transfer";
    const auto transfers = server.wallets().transfers;
    ASSERT_EQ(transfers.size(), 1);
    const auto id = transfers.firstKey();
    // The first acceptance pays bob 30.00 on top of his 100.00. The second is refused, so he ends
    // with 130.00 and not 160.00.
    EXPECT_EQ(server.as("bob").post("/wallet/v2/transfer/" + id + "/accept").code(), 0);
    EXPECT_EQ(server.as("bob").post("/wallet/v2/transfer/" + id + "/accept").code(), 400);
    EXPECT_EQ(server.walletBalance("bob"), 130'00);
}

// A sheet's surface stands apart at a glance from the page that it dims. In the dark look the sheets differ
// from a dimmed page by about 1.2; a surface of the page's own darkness, by about 1.02.
constexpr double sheetStandsOut = 1.15;
// A filled key shows its shape on the surface beside it, where a bare one (1) shows only its digit.
constexpr double keyStandsOut = 1.08;
// What text needs to read clearly.
constexpr double legible = 4.5;

// Judges the drawn pixels rather than the colours in the theme. For both looks it opens the
// surfaces in turn, takes one picture of the window, measures the surface's edge and its keys in
// it, and closes the surface again. The order of the table matters, since a row without an address
// goes on from the page that the row before it left open.
TEST_F(WalletJourney, TheWalletsSheetsStandOutFromThePageAsTheOtherSheetsDoAndTheirKeysFromThem)
{
    signIn("alice");
    const auto transfer = makeAddress(
        {"wallet", "transfer"}, {{"chat_id", direct}, {"user_id", server.userId("bob")}, {"name", "Bob"}});
    const QStringList pinKeys{"pinKey1", "pinKey2", "pinKey3", "pinKey4", "pinKey5",     "pinKey6",
                              "pinKey7", "pinKey8", "pinKey9", "pinKey0", "pinKeydelete"};
    // Set when the action sheet opens, once in either look. The second look replaces the first
    // one's task, so the end of the test awaits the last sheet's answer.
    std::optional<Task<QString>> choices;
    // A sheet is drawn as every sheet is; the PIN dialog keeps a surface and a shadow of its own; a page dims
    // nothing.
    enum class Kind { sheet, dialog, page };
    const struct {
        QString surface;
        Kind kind;
        // Where it opens from; none for where the one before it left off.
        QString from;
        // Brings the surface up from the page that is open at that moment. It is empty for a page
        // that its address already shows.
        std::function<void()> open;
        // The keys to be measured; none for a surface without a keypad.
        QStringList keys;
    } surfaces[] = {
        {"AmountKeypadSheet",
         Kind::sheet,
         transfer,
         [&] { click("amountCard"); },
         {"amountKey1", "amountKey2", "amountKey3", "amountKey4", "amountKey5", "amountKey6", "amountKey7",
          "amountKey8", "amountKey9", "amountKey.", "amountKey0", "amountKeydelete"}},
        {"PayPasswordDialog",
         Kind::dialog,
         {},
         [&] {
             // Escape has closed the amount keypad by now and left the transfer page, so the
             // amount is entered there and sending it raises the PIN dialog.
             enterAmount("30");
             click("sendTransfer");
         },
         pinKeys},
        {"MobileActionSheet",
         Kind::sheet,
         {},
         [&] { choices = socialChoices({.title = "Share", .actions = {{"copy", "Copy", "content_copy"}}}); },
         {}},
        {"MonthPickerSheet", Kind::sheet, "/wallet/transactions", [&] { click("ledgerMonth"); }, {}},
        {"SetPayPasswordPage", Kind::page, "/wallet/set-password?update=true", [] {}, pinKeys},
    };
    for (const auto look : {ThemeMode::light, ThemeMode::dark}) {
        setTheme(look);
        for (const auto& [surface, kind, from, open, keys] : surfaces) {
            SCOPED_TRACE(QString("%1 in the %2 look")
                             .arg(surface, look == ThemeMode::dark ? "dark" : "light")
                             .toStdString());
            if (!from.isEmpty())
                router().go(from);
            // Runs after any change of page, because the clicks inside need the items of that
            // page.
            open();
            const auto edge = rectOf(surface);
            // One picture serves all the measurements of this surface, so the colours compared
            // with one another come from the same moment.
            const auto screen = window().grabWindow();
            // Item positions are in logical units but the picture is in device pixels. At a ratio
            // of 2 the point (4, 20) is read from pixel (8, 40).
            const auto at = [&](QPointF point) {
                return screen.pixelColor((point * window().devicePixelRatio()).toPoint());
            };
            // Inside its side, below the round corner, against the dimmed page just above it.
            if (kind == Kind::sheet)
                EXPECT_GE(contrast(at(edge.topLeft() + QPointF(4, 20)), at(edge.topLeft() + QPointF(4, -4))),
                          sheetStandsOut);

            for (const auto& key : keys) {
                SCOPED_TRACE(key.toStdString());
                const auto shape = rectOf(key).toRect();
                // The key's own colour, taken 4 in from its left side at half height. The search
                // for the mark starts 6 in, so this point lies outside the area where the digit is
                // sought.
                const auto fill = at(QPointF(shape.left() + 4, shape.center().y()));
                // Between it and the key before it, or the side of what it lies on.
                EXPECT_GE(contrast(fill, at(QPointF(shape.left() - 2, shape.center().y()))), keyStandsOut);
                // A colour against itself has a contrast of 1, so a key without a mark stays near
                // 1 and fails.
                double mark = 1;
                // The strongest contrast counts, because the smoothed rim of a digit is paler than
                // its strokes. The margin of 6 keeps the key's border and round corners from
                // passing for a mark.
                for (int y = shape.top() + 6; y < shape.bottom() - 6; ++y) {
                    for (int x = shape.left() + 6; x < shape.right() - 6; ++x)
                        mark = std::max(mark, contrast(at(QPointF(x, y)), fill));
                }
                EXPECT_GE(mark, legible) << "its digit or the delete mark";
            }
            // The page is left open. It comes last in the table, and the next look begins by going
            // to the transfer page.
            if (kind != Kind::page) {
                press(Qt::Key_Escape);
                waitUntilGone(surface);
            }
        }
    }
    // A sheet closed with Escape answers with an empty choice.
    EXPECT_EQ(await(*choices), "");
}

// Bob's packet has three parts, of which alice and carol take two. The third is left until the
// packet's lifetime is over and must then come back to him.
TEST_F(WalletJourney, ARedPacketInThreePartsIsSharedAndItsRestReturns)
{
    signIn("bob");
    router().push(
        makeAddress({"wallet", "red-packet"}, {{"chat_id", group}, {"type", "group"}, {"name", "Friends"}}));
    item("sendRedPacket");
    fill("packetCount", "3");
    enterAmount("10");
    screenshots("red-packet");
    // The greeting filled in at the start is longer than a typed one may be; another language keeps it whole.
    setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(textOf("greeting"), "Best wishes and good luck");
    setLanguage(AppLanguage::en);
    click("sendRedPacket");
    enterPin();
    waitUntilGone("sendRedPacket");
    // The whole 10.00 leaves bob's balance on sending, before a part is claimed.
    EXPECT_EQ(server.walletBalance("bob"), 90'00);
    EXPECT_EQ(server.wallets().redPackets.first().message, "Best wishes and good luck");

    const auto id = server.wallets().redPackets.firstKey();
    // Claimed straight from the server, since the client on the screen is bob's.
    const auto alice = server.as("alice").post("/wallet/v2/red-packet/" + id + "/claim");
    const auto carol = server.as("carol").post("/wallet/v2/red-packet/" + id + "/claim");
    ASSERT_EQ(alice.code(), 0);
    ASSERT_EQ(carol.code(), 0);
    // Both began with 100.00, so what exceeds 200.00 is what they took. With parts of 3.00 and
    // 4.00 the balances make 207.00, taken is 7.00 and 3.00 remains in the packet.
    const auto taken = server.walletBalance("alice") + server.walletBalance("carol") - 200'00;
    const auto& packet = server.wallets().redPackets[id];
    EXPECT_EQ(taken + packet.remaining(), 10'00) << "the parts add up to the packet";

    // The client is stopped first so that it does not live through the jump of the clock; the rest
    // concerns the server alone.
    stopClient();
    // One minute beyond the lifetime, to be clear of its very end.
    Clock::advance(std::chrono::seconds(devserver::walletItemLifetimeSeconds + 60));
    const auto wallet = server.as("bob").get("/wallet").data();
    // The answer gives the balance as a fraction in yuan, so it is rounded to whole hundredths
    // before comparing. In the example above, 93.00 becomes 9300, which is 10000 less 700.
    EXPECT_EQ(std::llround(wallet["balance"].toDouble() * 100), 100'00 - taken) << "the third part went back";
    EXPECT_EQ(server.as("alice").post("/wallet/v2/red-packet/" + id + "/claim").code(), 400);
}

// Sets a first PIN and then looks for its digits wherever the client could have left them: the
// log, the visible texts, its files on disk and the saved picture.
TEST_F(WalletJourney, ThePinIsNeverKeptShownOrLogged)
{
    // Searched for as plain text, so it must not be a number that could turn up by chance in an id
    // or an amount.
    constexpr auto fresh = "864213";
    // A new user is needed, as this path is the one for setting a first PIN.
    server.addUser("dave");
    signIn("dave");
    router().go("/wallet");
    item("walletPin");
    EXPECT_EVENTUALLY(textOf("walletRestriction"), "");
    screenshots("wallet");
    click("walletPin");
    item("pinKey1");
    screenshots("set-pin");
    type(fresh);
    // The second entry waits for the changed heading; digits typed sooner could still go to the
    // first entry.
    item("Confirm Payment Password");
    type(fresh);
    waitUntilGone("pinKey1");
    // Proves that the PIN was really set. Without that, the searches below would pass without
    // having anything to find.
    EXPECT_TRUE(server.wallets().of(server.userId("dave")).hasPin());
    const auto screen = saveWindow("after-pin");

    for (const auto& line : loggedLines())
        EXPECT_FALSE(line.contains(fresh)) << line.toStdString();
    for (const auto& text : texts())
        EXPECT_FALSE(text.contains(fresh));
    // The files are searched after the client has stopped, so that what it writes on its way out
    // is included.
    stopClient();
    QDirIterator files(appSupportDirectory(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened ends the test, as it would otherwise read as empty and
        // pass.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(fresh)) << file.fileName().toStdString();
    }
    // The bytes of the file are searched, which covers text stored beside the pixels.
    QFile picture(screen);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_FALSE(picture.readAll().contains(fresh));
}

TEST_F(WalletJourney, TheMeMenuOpensTheWalletAndItsLedger)
{
    signIn("alice");
    click("rail > " + localized("nav_self"));
    click("My wallet");
    EXPECT_EVENTUALLY(textOf("walletHomeBalance"), "¥100.00");
    // In a pane wider than the page's content the header still spans the pane, edge to edge.
    const auto* page = &item("walletHeader");
    // Climbs from the header to the page around it. The match is on the start of the class name
    // because QML adds a suffix of its own to the names of its types.
    while (page && !QString(page->metaObject()->className()).startsWith("WalletPage"))
        page = page->parentItem();
    ASSERT_TRUE(page);
    // In scene coordinates, to be comparable with what rectOf gives for the items.
    const auto pane = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    // The pane has to be wider than the content's limit of 560, or the edges compared below would
    // agree even if the header kept to the content's width.
    ASSERT_GT(pane.width(), 560 + 32);
    EXPECT_EQ(rectOf("walletHeader").left(), pane.left());
    EXPECT_EQ(rectOf("walletHeader").right(), pane.right());
    EXPECT_LE(rectOf("walletTransactions").width(), 560);
    screenshots("wallet-pane");
    click("walletTransactions");
    item("ledgerList");
    EXPECT_EVENTUALLY(textOf("ledgerIncome"), "Income ¥100.00");
    EXPECT_TRUE(shows("System Recharge"));
    // The server writes no words of its own into the ledger, so an English ledger is English throughout.
    static const QRegularExpression han(R"(\p{Han})");
    for (const auto& text : texts("ledgerList"))
        EXPECT_FALSE(text.contains(han)) << text.toStdString();
    screenshots("ledger");

    // The month before has nothing; the month after cannot be chosen.
    const auto now = Clock::now().toTimeZone(QTimeZone(8 * 3600)).date();
    // In January this is December of the year before, which the picker shows only after a step
    // back. From the 31st the day is cut to the length of the shorter month.
    const auto before = now.addMonths(-1);
    click("ledgerMonth");
    screenshots("ledger-months");
    const QLocale english(QLocale::English);
    // In December the year on display has no later month to test.
    if (now.month() < 12)
        EXPECT_FALSE(item(english.monthName(now.month() + 1, QLocale::ShortFormat)).isEnabled());
    if (before.year() != now.year())
        click("Previous year");
    click(english.monthName(before.month(), QLocale::ShortFormat));
    item("No transaction history yet");
    EXPECT_EQ(textOf("ledgerIncome"), "Income ¥0.00");
    // The language changes while the ledger is open, so texts already on the screen have to be
    // written anew.
    setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(textOf("ledgerIncome"), "收入 ¥0.00") << "the totals follow the language";
    // The month has no leading zero: May is 5月, not 05月.
    EXPECT_EQ(textOf("ledgerMonth"), QString("%1年%2月 ▾").arg(before.year()).arg(before.month()));
}

// The test takes the part of the payer: it picks up the address that the client opened and
// confirms the payment with the server.
TEST_F(WalletJourney, AnOnlineTopUpIsPaidAtTheCashierAndFollowedToTheLedger)
{
    // Collects the addresses that the client opens, so it has to exist before the payment method
    // is clicked.
    const Browser browser;
    signIn("alice");
    router().push("/wallet/recharge");
    item("submitRecharge");
    // The service's own note on the method speaks the reader's language.
    item("Put your phone number in the transfer's note");
    screenshots("recharge");
    click("¥50");
    EXPECT_EQ(textOf("submitRecharge"), "Recharge ¥50.00");
    click("payWechat");
    item("I Have Completed Payment");
    ASSERT_EQ(browser.opened.size(), 1);
    const auto cashier = QUrl(browser.opened.first());
    EXPECT_TRUE(cashier.path().startsWith("/cashier/pay/"));
    EXPECT_EQ(cashier.host(), "127.0.0.1");
    // Put to the server's routes directly, as the cashier page would do on confirming. This is
    // what credits the order; the click that follows only tells the client to look.
    const auto paid =
        server.routes().answer(server.backend(), {.method = "GET", .path = cashier.path() + "/confirm"});
    EXPECT_EQ(paid.status, 200);
    click("I Have Completed Payment");
    // 100.00 at the start and 50.00 from the order.
    EXPECT_EQ(server.walletBalance("alice"), 150'00);

    // The address carries nothing but the order's number, so the result page has to find the
    // outcome by it.
    const auto order = server.wallets().onlineOrders.firstKey();
    router().go(makeAddress({"wallet", "payment-result"}, {{"out_trade_no", order}}));
    EXPECT_EVENTUALLY(textOf("paymentHeadline"), "Payment Successful");
    screenshots("payment-result");
    // Nothing is clicked here: the result page moves on to the ledger by itself within this time.
    Clock::advance(3500ms);
    item("ledgerList");
    EXPECT_EVENTUALLY(textOf("ledgerIncome"), "Income ¥150.00");
}

TEST_F(WalletJourney, AManualTopUpWaitsForItsProofToArrive)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto proof = scratchPath("proof.png");
    QFile file(proof);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodedPicture({120, 90}, Qt::darkGreen));
    // Closed before the file is chosen, so that the upload finds all its bytes on disk.
    file.close();
    chooser.files = {proof};
    signIn("alice");
    router().push("/wallet/recharge");
    fill("rechargeAmount", "20");
    // Keeps the upload unanswered, which stretches the short moment between choosing a proof and
    // its arrival for as long as the test needs.
    server.faults().hold("POST /upload/image");
    wheel("rechargeAmount", -10);
    click("proofArea");
    // The upload has to be under way before the button is looked at; a button disabled for another
    // reason would prove nothing about the proof.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    EXPECT_FALSE(item("submitRecharge").isEnabled()) << "an order filed now would go without its proof";
    server.faults().release();
    EXPECT_EVENTUALLY(item("submitRecharge").isEnabled(), true);
    click("submitRecharge");
    click("Done");
    const auto& orders = server.wallets().rechargeOrders;
    ASSERT_EQ(orders.size(), 1);
    EXPECT_FALSE(orders.first().proofImage.isEmpty());
}

// Two requests that differ in when money moves: a top-up adds nothing until it is approved, while
// a withdrawal is deducted at once.
TEST_F(WalletJourney, AManualTopUpWaitsForApprovalAndAWithdrawalPaysOut)
{
    signIn("alice");
    router().push("/wallet/recharge");
    fill("rechargeAmount", "12.345");
    // The third decimal is dropped, not rounded up to 12.35, and the order below holds the same
    // 12.34 that the button promised.
    EXPECT_EQ(textOf("submitRecharge"), "Recharge ¥12.34");
    click("submitRecharge");
    click("Done");
    waitUntilGone("submitRecharge");
    const auto& orders = server.wallets().rechargeOrders;
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.first().amount, 12'34);
    EXPECT_EQ(server.walletBalance("alice"), 100'00) << "only an approval pays";

    router().push("/wallet/withdraw");
    item("submitWithdraw");
    fill("withdrawAmount", "20");
    // The name of the input ends in the key of a field from the payout method's form.
    fill("withdrawField_account", "alice@example.com");
    fill("withdrawField_name", "Alice");
    screenshots("withdraw");
    click("submitWithdraw");
    enterPin();
    item("Withdrawal request submitted");
    click("Done");
    waitUntilGone("submitWithdraw");
    // 20.00 is gone from 100.00 as soon as the request is filed. The top-up of 12.34 is still not
    // in it.
    EXPECT_EQ(server.walletBalance("alice"), 80'00);
    EXPECT_EQ(server.wallets().withdrawals.size(), 1);

    router().go("/wallet");
    EXPECT_EVENTUALLY(textOf("walletHomeBalance"), "¥80.00");
    item("Pending");
}

TEST_F(WalletJourney, APayoutMethodWhoseFormCannotBeReadIsNotOffered)
{
    // The fields are JSON inside a string. The first is cut off and cannot be parsed, the second
    // parses but is an object where a list is expected, and the third is a proper list with one
    // field.
    const QJsonArray methods{
        QJsonObject{{"id", 5}, {"name", "Cash"}, {"icon", "cash"}, {"fields", "[{\"key\":"}, {"status", 1}},
        QJsonObject{{"id", 6}, {"name", "Voucher"}, {"fields", "{\"key\":\"code\"}"}, {"status", 1}},
        QJsonObject{{"id", 1},
                    {"name", "支付宝"},
                    {"icon", "alipay"},
                    {"fields", R"([{"key":"account","label":"支付宝账号"}])"},
                    {"status", 1}},
    };
    // Set before the page opens, because the page asks for the methods then.
    server.faults().answerWith("GET /wallet/withdraw/methods", devserver::Response(methods));
    signIn("alice");
    router().push("/wallet/withdraw");
    EXPECT_EVENTUALLY(textOf("withdrawMethod"), "Alipay No fee");
    item("withdrawField_account");
    click("withdrawMethod");
    // The good method is waited for first. Only once the list is open does the absence of the
    // other two mean anything.
    item("Alipay  ·  No fee");
    EXPECT_FALSE(shows("Cash  ·  No fee"));
    EXPECT_FALSE(shows("Voucher  ·  No fee"));
}

} // namespace
} // namespace jorvex
