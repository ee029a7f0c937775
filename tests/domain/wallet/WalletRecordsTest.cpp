/*
 * Checks how wallet records are read from typed text and from JSON, how they are written back, and
 * what the user is told about them. Most tests feed a small JSON object to a record's fromJson and
 * compare the fields, so they pin three different outcomes: a default, an empty optional or a
 * thrown JsonError. Amounts are compared in whole cents, which keeps floating-point rounding out
 * of the expectations. Texts depend on the current language, which is shared state, so tests that
 * check them set it first.
 */
#include "domain/wallet/WalletRecords.h"
#include "core/i18n/AppLanguage.h"
#include "domain/wallet/CashierRecords.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

TEST(WalletAmount, OnlyAPlainPositiveDecimalOfCentsIsAnAmount)
{
    // An empty optional marks input that must be refused. The upper bound is pinned from both
    // sides: 99999999.99 gives 9,999,999,999 cents, while 100000000 is refused. Zero is refused in
    // every spelling, and so is a third decimal place, rather than being rounded away.
    const struct {
        const char* typed;
        std::optional<qint64> cents;
    } cases[] = {
        {"5", 500},
        {"5.", 500},
        {"0.5", 50},
        {"0.01", 1},
        {"12.34", 1234},
        {"007", 700},
        {"99999999.99", 9'999'999'999},
        {"", {}},
        {"0", {}},
        {"0.00", {}},
        {"-1", {}},
        {"0.001", {}},
        {"1e9", {}},
        {"NaN", {}},
        {"10,000,000.00", {}},
        {".5", {}},
        {" 5", {}},
        {"100000000", {}},
        {"1.2.3", {}},
    };
    for (const auto& [typed, cents] : cases) {
        const auto amount = parseAmount(QString::fromUtf8(typed));
        // Both sides become optional cents, so a refusal and a wrong value fail through the same
        // comparison.
        EXPECT_EQ(amount ? std::optional(amount->cents()) : std::nullopt, cents) << typed;
    }
    // Unicode counts these as decimal digits, so a check such as QChar::isDigit would let them
    // through.
    EXPECT_FALSE(parseAmount(QString::fromUtf8("１００"))) << "full-width digits";
    // Unlike parseAmount, typedAmount has no empty result: unreadable text becomes zero.
    EXPECT_EQ(typedAmount("abc").cents(), 0);
}

TEST(WalletAmount, ReadsTheWireToTheCentAndWritesTwoPlaces)
{
    EXPECT_EQ(Money::fromJson(QJsonValue(30.1)).cents(), 3010);
    // In binary floating point 0.29 * 100 comes out just below 29, so cutting off the fraction
    // would lose a cent.
    EXPECT_EQ(Money::fromJson(QJsonValue(0.29)).cents(), 29);
    EXPECT_EQ(Money::fromJson(QJsonValue(30)).text(), "30.00");
    EXPECT_EQ(Money::fromCents(-50).text(), "-0.50");
    EXPECT_EQ(Money::fromCents(5).yuan(), "¥0.05");
    EXPECT_THROW(Money::fromJson(QJsonValue("30")), JsonError);
    // This is a valid JSON number, but its cents don't fit in a qint64.
    EXPECT_THROW(Money::fromJson(QJsonValue(1e300)), JsonError);
}

TEST(RedPacketInfo, FillsWhatIsMissingAndRefusesWrongTypes)
{
    setCurrentLanguage(AppLanguage::en);
    // A null id counts as missing, and the text "null" counts as no avatar.
    const auto bare =
        RedPacketInfo::fromJson(jsonObject(R"({"id": null, "status": "ACTIVE", "sender_avatar": "null"})"));
    EXPECT_EQ(bare.id, "");
    EXPECT_EQ(bare.totalCount, 1);
    EXPECT_EQ(bare.remainingCount, 0);
    EXPECT_EQ(bare.status, RedPacketStatus::active);
    EXPECT_EQ(bare.message, "Wishing you prosperity and good fortune");
    EXPECT_FALSE(bare.senderAvatar);
    // The default message is picked in the language current at the time of reading.
    setCurrentLanguage(AppLanguage::zhTW);
    EXPECT_EQ(RedPacketInfo::fromJson(QJsonObject()).message, "恭喜發財，大吉大利");
    setCurrentLanguage(AppLanguage::en);

    // A missing field gets a default, but a present one of the wrong type throws, even where a
    // conversion looks obvious, such as 1 for true.
    for (const auto* wrong : {R"({"id": 7})", R"({"total_count": 2.5})", R"({"total_amount": "10"})",
                              R"({"created_at": "yesterday"})", R"({"is_claimed": 1})"})
        EXPECT_THROW(RedPacketInfo::fromJson(jsonObject(wrong)), JsonError) << wrong;
    // An unknown status word isn't an error: it falls back to pending.
    EXPECT_EQ(TransferInfo::fromJson(jsonObject(R"({"status": "done"})")).status, TransferStatus::pending);
}

TEST(RedPacketInfo, ItsMessageFormReadsBackUnchanged)
{
    const auto packet = RedPacketInfo::fromJson(jsonObject(R"({
        "id": "p1", "sender_id": "u1", "sender_name": "Bob", "sender_avatar": "/uploads/a.png", "chat_id": "c1",
        "type": "lucky", "total_amount": 10, "total_count": 3, "remaining_amount": 3.33, "remaining_count": 1,
        "message": "hi", "status": "finished", "is_claimed": true, "claimed_amount": 0,
        "created_at": "2024-05-01T08:00:00Z"})"));
    const auto text = packet.toJson();
    // The relative avatar path has become a full address by now. Reading it back must leave that
    // address alone, or the comparison with packet below would fail.
    EXPECT_TRUE(
        text.startsWith(R"({"id":"p1","sender_id":"u1","sender_name":"Bob","sender_avatar":"https://)"));
    EXPECT_TRUE(text.contains(R"("total_amount":10.0,"total_count":3,"remaining_amount":3.33)"))
        << text.toStdString();
    EXPECT_EQ(RedPacketInfo::fromJson(Json::parse(text.toUtf8())), packet);
    EXPECT_EQ(packet.claimedAmount, Money::fromCents(0)) << "a share of nothing is not a missing share";

    const auto transfer =
        TransferInfo::fromJson(jsonObject(R"({"id": "t1", "amount": 0.5, "status": "rejected"})"));
    const auto again = TransferInfo::fromJson(Json::parse(transfer.toJson().toUtf8()));
    EXPECT_EQ(again, transfer);
    EXPECT_FALSE(again.remark);
    EXPECT_FALSE(again.expiredAt.isValid());

    // A five-digit year doesn't fit the usual four-digit ISO form, so the written date needs a
    // form that the reader still accepts.
    const auto distant =
        TransferInfo::fromJson(jsonObject(R"({"id": "t2", "created_at": "20026-01-01T00:00:00Z"})"));
    const auto kept = recordOfJson<TransferInfo>(distant.toJson());
    ASSERT_TRUE(kept) << distant.toJson().toStdString();
    EXPECT_EQ(kept->createdAt, distant.createdAt);
}

TEST(WalletCards, SayWhatBecameOfTheMoney)
{
    setCurrentLanguage(AppLanguage::en);
    // A claimed packet says so even after it has expired.
    EXPECT_EQ(redPacketStatusText({.status = RedPacketStatus::expired, .isClaimed = true}), "Claimed");
    EXPECT_EQ(redPacketStatusText({.status = RedPacketStatus::finished}), "Fully claimed");
    EXPECT_EQ(redPacketStatusText({}), "Claim red packet");
    // The flag selects the side: true words the status for the sender, false for the receiver.
    EXPECT_EQ(transferStatusText({.status = TransferStatus::expired}, true), "Expired and returned");
    EXPECT_EQ(transferStatusText({.status = TransferStatus::expired}, false), "Expired");
    setCurrentLanguage(AppLanguage::zhTW);
    EXPECT_EQ(transferStatusText({}, true), "待對方收款");
    EXPECT_EQ(transferStatusText({}, false), "請收款");
    setCurrentLanguage(AppLanguage::en);
}

TEST(WalletSettings, ThePauseTipFollowsBothSwitches)
{
    // Switches may arrive as booleans, numbers or text. The text "true" doesn't allow payments,
    // yet brings up no tip either. A tip is trimmed, an empty one counts as none, and one sent
    // while writes are on is ignored.
    const struct {
        const char* json;
        std::optional<QString> tip;
        bool payments;
    } cases[] = {
        {R"({"writes_enabled": "true", "wallet_read_only_tip": "r"})", {}, false},
        {R"({"writes_enabled": 0, "wallet_read_only_tip": "  read only  "})", "read only", false},
        {R"({"writes_enabled": 1, "pin_setup_enabled": 0, "wallet_pin_paused_tip": ""})", {}, true},
        {R"({"writes_enabled": "0", "pin_setup_enabled": true, "wallet_writes_paused_tip": "w"})", "w",
         false},
        {R"({"writes_enabled": true, "wallet_writes_paused_tip": "w"})", {}, true},
    };
    for (const auto& [json, tip, payments] : cases) {
        const auto settings = WalletSettings::fromJson(jsonObject(json));
        EXPECT_EQ(settings.pauseTip(), tip) << json;
        EXPECT_EQ(settings.allowsPayments(), payments) << json;
    }
}

TEST(WalletRecords, ReadsLedgerEntriesAndMethods)
{
    // Type names are case-sensitive: "Refund" is unknown and so not income, while "refund" is.
    const auto entry = Transaction::fromJson(jsonObject(R"({"type": "Refund", "amount": 20})"));
    EXPECT_EQ(entry.type, TransactionType::unknown);
    EXPECT_FALSE(entry.isIncome());
    EXPECT_TRUE(Transaction::fromJson(jsonObject(R"({"type": "refund"})")).isIncome());

    const auto method = WithdrawMethod::fromJson(jsonObject(R"({"id": 1})"));
    EXPECT_EQ(method.maxAmount.cents(), 5'000'000);
    EXPECT_TRUE(method.isEnabled());
    // An empty form and no form differ: the first means there is nothing to fill in, the second
    // that the fields couldn't be read.
    ASSERT_TRUE(method.form());
    EXPECT_TRUE(method.form()->isEmpty()) << "a method without fields needs no form";
    // The fields travel as JSON inside a string. A real array throws at once, whereas a string
    // with unusable content still yields a method, just one without a form.
    EXPECT_THROW(WithdrawMethod::fromJson(jsonObject(R"({"fields": []})")), JsonError);
    EXPECT_FALSE(WithdrawMethod::fromJson(jsonObject(R"({"fields": "{}"})")).form());
    EXPECT_FALSE(WithdrawMethod::fromJson(jsonObject(R"({"fields": "[{\"required\": \"yes\"}]"})")).form());
    const auto fields =
        WithdrawMethod::fromJson(jsonObject(R"({"fields": "[{\"key\": \"k\", \"type\": \"Select\"}]"})"))
            .form();
    ASSERT_TRUE(fields);
    // An unrecognised field type falls back to text, and a field that doesn't say otherwise is
    // required.
    EXPECT_EQ(fields->first().type, FormFieldType::text);
    EXPECT_TRUE(fields->first().required);
}

} // namespace
} // namespace jorvex
