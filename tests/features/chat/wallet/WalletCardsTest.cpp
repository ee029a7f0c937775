#include "features/chat/wallet/WalletCards.h"
#include "core/i18n/AppLanguage.h"
#include "core/utils/Preferences.h"
#include "core/utils/Text.h"
#include "domain/wallet/WalletStatusCache.h"
#include "features/chat/wallet/WalletDetailSheets.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

// Wallets are funded with this and payments give it as the password, so both must use the same
// value.
constexpr auto pin = "135790";
// Covers fetches only; sending and claiming are POST requests under another path.
constexpr auto fetchPacket = "GET /wallet/red-packet/*";

MessageItem messageOf(MessageItemType type, const QString& content)
{
    MessageItem message;
    message.id = message.key = "m1";
    message.senderId = "u-bob";
    message.type = type;
    message.content = content;
    message.createdAt = QDateTime(QDate(2024, 5, 1), QTime(8, 30), Qt::UTC);
    return message;
}

TEST(WalletCardRecords, AMessageGivesItsRecordOrAStandInUnderItsOwnId)
{
    const struct {
        const char* content;
        QString id;
        qint64 cents;
    } cases[] = {
        {R"({"id":"rp-7","sender_id":"u-bob","total_amount":10,"total_count":3,"message":"Hi","status":"active"})",
         "rp-7", 10'00},
        {"[红包] 恭喜发财", "m1", 0},
        {"{broken", "m1", 0},
        {R"({"id":7})", "m1", 0},
    };
    for (const auto& [content, id, cents] : cases) {
        const auto packet = redPacketOfMessage(messageOf(MessageItemType::redPacket, content));
        EXPECT_EQ(packet.id, id) << content;
        EXPECT_EQ(packet.totalAmount.cents(), cents) << content;
        EXPECT_EQ(packet.status, RedPacketStatus::active) << content;
        if (id == "m1") {
            EXPECT_EQ(packet.message, defaultRedPacketGreeting());
            EXPECT_EQ(packet.senderId, "u-bob");
            EXPECT_EQ(packet.totalCount, 1);
        }
    }
    const auto transfer = transferOfMessage(messageOf(MessageItemType::transfer, "[转账]"));
    EXPECT_EQ(transfer.id, "m1");
    EXPECT_EQ(transfer.status, TransferStatus::pending);
    EXPECT_EQ(transfer.createdAt, messageOf(MessageItemType::transfer, "").createdAt);
}

TEST(WalletCardRecords, TheFirstFetchOfAnIdWaitsTheSameWhileIdsSpreadOverTheWindow)
{
    // The range and the repeatability are required of each id. The spread is checked loosely,
    // since ids may share a value: more than 100 different waits among 200 ids.
    QSet<qint64> waits;
    for (int i = 0; i < 200; ++i) {
        const auto id = QString("packet-%1").arg(i);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(walletCardStagger(id)).count();
        EXPECT_GE(wait, 200);
        EXPECT_LE(wait, 999);
        EXPECT_EQ(walletCardStagger(id), walletCardStagger(id));
        waits.insert(wait);
    }
    EXPECT_GT(waits.size(), 100);
}

TEST(WalletCardRecords, ALongTransferIdIsCutAfterSixteen)
{
    EXPECT_EQ(shortTransferId("0123456789abcdef"), "0123456789abcdef");
    // Sixteen characters stay whole; the seventeenth is replaced by the dots.
    EXPECT_EQ(shortTransferId("0123456789abcdefg"), "0123456789abcdef...");
    EXPECT_EQ(shortTransferId(""), "");
}

/// Alice is signed in; bob, alice and carol have ¥100 each and share a group, and bob has a private chat with
/// alice.
class WalletCards : public LiveTest {
protected:
    WalletCards()
    {
        // The tests compare English texts, so the language is set before any card is made.
        setCurrentLanguage(AppLanguage::en);
        // Funds are given in cents, so 100'00 is ¥100. The amounts in the requests below are in
        // yuan.
        for (const auto* name : {"alice", "bob", "carol"})
            server.fundWallet(name, 100'00, pin);
        group = server.as("bob").createGroup("Friends", {"alice", "carol"});
        direct = server.as("bob").chatWith("alice");
    }

    /// Bob's packet of ¥10 in three parts into the group, as its message carries it.
    QString sendPacket(qint64 count = 3, const QString& chat = {})
    {
        // An empty chat means the group. A new request id for each call keeps two packets from
        // looking like one request sent twice.
        const auto reply =
            server.as("bob").post("/wallet/v2/red-packet/send", {{"chat_id", chat.isEmpty() ? group : chat},
                                                                 {"total_amount", 10},
                                                                 {"total_count", count},
                                                                 {"type", "lucky"},
                                                                 {"message", "Hi"},
                                                                 {"pay_password", pin},
                                                                 {"request_id", newUuid()}});
        return QString::fromUtf8(QJsonDocument(accepted(reply)).toJson(QJsonDocument::Compact));
    }
    // Moves ¥30 out of bob's wallet at once, so he holds ¥70 until alice accepts or returns it.
    QString sendTransfer()
    {
        const auto reply =
            server.as("bob").post("/wallet/v2/transfer/send", {{"chat_id", direct},
                                                               {"receiver_id", server.userId("alice")},
                                                               {"amount", 30},
                                                               {"remark", "Lunch"},
                                                               {"pay_password", pin},
                                                               {"request_id", newUuid()}});
        return QString::fromUtf8(QJsonDocument(accepted(reply)).toJson(QJsonDocument::Compact));
    }
    QString idOf(const QString& record) { return jsonObject(record.toUtf8())["id"].toString(); }
    // The parameter hides the member of the same name and only says whether the card is in a
    // group. The card gets its message before it starts, because the wait before the first fetch
    // depends on the record's id.
    std::unique_ptr<LiveWalletCard> card(MessageItemType type, const QString& content, bool group = true)
    {
        auto card = std::make_unique<LiveWalletCard>();
        card->setGroup(group);
        card->setMessage(messageOf(type, content));
        card->start();
        return card;
    }

    QString group;
    QString direct;
};

TEST_F(WalletCards, ACardFollowsAnOpenPacketAndStopsAskingOnceItCloses)
{
    const auto record = sendPacket();
    const auto id = idOf(record);
    const auto live = card(MessageItemType::redPacket, record);
    EXPECT_EQ(live->statusText(), "Claim red packet");
    // Stops one millisecond short of the wait for this id, so a fetch that starts early would be
    // counted.
    Clock::advance(walletCardStagger(id) - 1ms);
    settle();
    EXPECT_EQ(server.requestCount(fetchPacket), 0) << "the first fetch waits its turn";

    // Holding the reply before the last millisecond keeps the first fetch open while the two
    // notices arrive. Without the hold it might end first, and a notice would rightly start
    // another.
    server.faults().hold(fetchPacket);
    Clock::advance(1ms);
    awaitHeld();
    walletBubbleRefreshNotifierProvider().notify();
    walletBubbleRefreshNotifierProvider().notify();
    server.faults().release();
    // The cached record is the sign that the fetch has ended; counting before that would prove
    // nothing.
    EXPECT_EVENTUALLY(walletStatusCacheProvider().getCachedRedPacket(id).has_value(), true);
    EXPECT_EQ(server.requestCount(fetchPacket), 1) << "a notice during a fetch asks nothing more";

    // Three claims use up the three parts, so the server closes the packet. They bypass the app,
    // and the card learns of them only through the notice that follows.
    for (const auto* name : {"alice", "carol", "bob"})
        ASSERT_EQ(server.as(name).post("/wallet/v2/red-packet/" + id + "/claim").code(), 0);
    walletBubbleRefreshNotifierProvider().notify();
    EXPECT_EVENTUALLY(live->statusText().startsWith("Claimed ¥"), true);
    EXPECT_EQ(live->redPacket().status, RedPacketStatus::finished);
    EXPECT_FALSE(live->isOpen());
    EXPECT_EQ(live->look(), "done");
    // The count is taken after the card has seen the packet closed. From here neither another
    // notice nor a new card may raise it.
    const auto asked = server.requestCount(fetchPacket);

    walletBubbleRefreshNotifierProvider().notify();
    const auto again = card(MessageItemType::redPacket, record);
    EXPECT_EQ(again->redPacket().status, RedPacketStatus::finished) << "the cache shows it at once";
    // The longest first wait is 999 ms, so after two seconds any fetch that was planned would have
    // gone out.
    Clock::advance(2s);
    settle();
    EXPECT_EQ(server.requestCount(fetchPacket), asked) << "a closed record is not asked for";
}

TEST_F(WalletCards, AStoredStateOutlivesTheProcessAndBelongsToItsAccount)
{
    const auto record = sendPacket(1);
    const auto id = idOf(record);
    // The server still holds the packet as active. Only the cached copy is changed to finished, so
    // whatever shows it as finished must have read the cache.
    auto finished = RedPacketInfo::fromJson(*Json::tryParse(record.toUtf8()));
    finished.status = RedPacketStatus::finished;
    walletStatusCacheProvider().cacheRedPacket(finished);

    // A second cache over the same preferences acts as the app after a restart. The direct read
    // looks in memory only and finds nothing; the asynchronous one reads the store and fills the
    // memory for the next direct read.
    WalletStatusCache restarted(preferencesProvider(), server.userId("alice"));
    EXPECT_FALSE(restarted.getCachedRedPacket(id));
    EXPECT_EQ(await(restarted.getCachedRedPacketAsync(id)), finished);
    EXPECT_EQ(restarted.getCachedRedPacket(id), finished) << "the stored entry is now in memory";
    WalletStatusCache carols(preferencesProvider(), server.userId("carol"));
    EXPECT_FALSE(await(carols.getCachedRedPacketAsync(id))) << "one account's state never shows for another";

    // An entry that cannot be parsed counts as absent and must not fail the read.
    preferencesProvider().setString(restarted.transferKey("t-1"), "{not json");
    EXPECT_FALSE(await(restarted.getCachedTransferAsync("t-1")));

    // The message still says active, but the card takes the cached state at its start and
    // therefore has nothing to ask.
    const auto live = card(MessageItemType::redPacket, record);
    EXPECT_EQ(live->statusText(), "Fully claimed");
    Clock::advance(2s);
    settle();
    EXPECT_EQ(server.requestCount(fetchPacket), 0);
}

TEST_F(WalletCards, APlainTextCardAsksUnderTheMessageIdAndKeepsItsStandInWhenRefused)
{
    const auto live = card(MessageItemType::redPacket, "[红包]");
    // One second covers the longest wait, so the time for "m1" need not be worked out.
    Clock::advance(1s);
    EXPECT_EVENTUALLY(server.requestCount("GET /wallet/red-packet/m1"), 1);
    settle();
    EXPECT_EQ(live->redPacket().id, "m1");
    EXPECT_EQ(live->statusText(), "Claim red packet");
}

TEST_F(WalletCards, ACardReadsItsMessageOnceAndOnlyAsItsOwnKind)
{
    const auto live = card(MessageItemType::redPacket, "{broken");
    // Setting the message again makes the card read it once more. The reads of the record that
    // follow must reuse the result, or further parse errors would be logged.
    live->setMessage(live->message());
    EXPECT_EQ(live->redPacket().id, "m1");
    const auto errors = loggedLines().filter("Parse error:");
    EXPECT_EQ(errors.size(), 2) << "once for each copy of the message";
    // Both errors carry the red packet tag, so the content was not tried as a transfer as well.
    EXPECT_EQ(errors.filter("[RedPacket]").size(), errors.size()) << errors.join('\n').toStdString();
}

TEST_F(WalletCards, TheSheetOpensAPacketOnceAndTellsWhyWhenItCannot)
{
    const auto record = sendPacket();
    const auto packet = RedPacketInfo::fromJson(*Json::tryParse(record.toUtf8()));
    RedPacketDetailSheetState sheet;
    // The second argument tells whether the user sent the packet, the last whether it is shown in
    // a group.
    sheet.setUp(packet, false, {}, true);
    EXPECT_EQ(sheet.title(), "Bob's red packet");
    await(sheet.fetchDetail());
    EXPECT_EQ(sheet.shows(), "open");
    EXPECT_THAT(sheet.rows(), SizeIs(4)) << "amount, count, claimed and the lucky kind";

    await(sheet.claimRedPacket());
    EXPECT_EQ(sheet.shows(), "claimed");
    // The share of a lucky packet is not known beforehand, so it is taken from what alice holds
    // above her first ¥100.
    EXPECT_EQ(sheet.shownAmount(), Money::fromCents(server.walletBalance("alice") - 100'00).yuan());
    EXPECT_EQ(sheet.rows()[2].toMap()["value"], "1/3") << "the totals count the share just got";
    // Compared with an earlier count, because the pattern matches sending as well as claiming.
    const auto claims = server.requestCount("POST /wallet/v2/red-packet/*");
    await(sheet.claimRedPacket());
    EXPECT_EQ(server.requestCount("POST /wallet/v2/red-packet/*"), claims) << "claimed once, asked once";

    const auto other = RedPacketInfo::fromJson(*Json::tryParse(sendPacket(1).toUtf8()));
    // Carol takes the only part before the sheet claims. The sheet has not fetched the details, so
    // it still believes the packet is open and sends its claim.
    ASSERT_EQ(server.as("carol").post("/wallet/v2/red-packet/" + other.id + "/claim").code(), 0);
    RedPacketDetailSheetState late;
    late.setUp(other, false, {}, true);
    await(late.claimRedPacket());
    EXPECT_FALSE(late.claimed());
    EXPECT_FALSE(late.errorText().isEmpty());
    EXPECT_EQ(late.shows(), "finished") << "a refusal loads the packet again";
    EXPECT_THAT(late.rows(), SizeIs(2)) << "a packet of one has no claimed or kind rows";

    answer("POST /wallet/v2/red-packet/*", {});
    RedPacketDetailSheetState empty;
    empty.setUp(RedPacketInfo::fromJson(*Json::tryParse(sendPacket().toUtf8())), false, {}, true);
    await(empty.claimRedPacket());
    EXPECT_EQ(empty.shows(), "claimed");
    EXPECT_EQ(empty.shownAmount(), "¥0.00") << "a reply without its amount shows nothing got";
}

TEST_F(WalletCards, TheSenderSeesWhatTheySentAndInAGroupMayOpenItToo)
{
    const auto packet = RedPacketInfo::fromJson(*Json::tryParse(sendPacket(1, direct).toUtf8()));
    RedPacketDetailSheetState mine;
    // In a private chat the sender sees the whole ¥10 and gets nothing to open.
    mine.setUp(packet, true, {}, false);
    EXPECT_EQ(mine.title(), "My Red Packet");
    EXPECT_EQ(mine.shows(), "sent");
    EXPECT_EQ(mine.shownAmount(), "¥10.00");
    RedPacketDetailSheetState inGroup;
    // The same packet with only the last argument changed: in a group the sender may take a share
    // too.
    inGroup.setUp(packet, true, {}, true);
    EXPECT_EQ(inGroup.title(), "My Group Red Packet");
    EXPECT_EQ(inGroup.shows(), "open");
}

TEST_F(WalletCards, ATransferIsAcceptedOnceAndARefusedReturnChangesNothing)
{
    const auto transfer = TransferInfo::fromJson(*Json::tryParse(sendTransfer().toUtf8()));
    TransferDetailSheetState sent;
    sent.setUp(transfer, true);
    EXPECT_FALSE(sent.showsActions());
    EXPECT_EQ(sent.statusText(), "Pending");
    EXPECT_EQ(sent.status(), "pending") << "it can still be accepted, though not by its sender";

    TransferDetailSheetState received;
    received.setUp(transfer, false);
    await(received.fetchDetail());
    EXPECT_TRUE(received.showsActions());
    EXPECT_EQ(received.direction(), "Transfer from Bob");
    EXPECT_EQ(received.remark(), "Lunch");

    // Affects the next such request only, as the accept further down goes through. The text stands
    // for a server that says the transfer was already handled.
    refuse("POST /wallet/v2/transfer/*", 400, "转账已处理");
    await(received.rejectTransfer());
    EXPECT_FALSE(received.errorText().isEmpty());
    EXPECT_TRUE(received.showsActions()) << "the buttons stay";
    // Still 100 - 30: a refused return gives bob nothing back.
    EXPECT_EQ(server.walletBalance("bob"), 70'00);

    await(received.acceptTransfer());
    EXPECT_TRUE(received.accepted());
    EXPECT_FALSE(received.showsActions());
    EXPECT_EQ(received.statusText(), "Received");
    // The 30 arrives only with the acceptance, 100 + 30. The return tried afterwards must leave it
    // there.
    EXPECT_EQ(server.walletBalance("alice"), 130'00);
    await(received.rejectTransfer());
    EXPECT_EQ(server.walletBalance("alice"), 130'00) << "an accepted transfer cannot be returned";

    // This record dates from before the acceptance and still says pending, so "Received" cannot
    // come from the message itself.
    const auto live = card(MessageItemType::transfer, transfer.toJson(), false);
    Clock::advance(1s);
    EXPECT_EVENTUALLY(live->statusText(), "Received");
}

} // namespace
} // namespace jorvex
