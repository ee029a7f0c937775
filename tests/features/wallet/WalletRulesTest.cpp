/*
 * Checks the wallet's rules as plain functions and small state objects, from key presses and PIN
 * entry to restrictions, withdrawal forms, cashier addresses and ledger times. Most tests feed a
 * table of cases to one function and compare the text or value it returns. Several texts follow
 * the global current language, so those tests set English first, while other functions take the
 * language as an argument. Where several rules could apply at once, the rows fix which one wins,
 * so reordering checks in the code under test shows up here.
 */
#include "features/wallet/AmountKeypad.h"
#include "features/wallet/OnlinePay.h"
#include "features/wallet/PayPassword.h"
#include "features/wallet/PaymentResultPageState.h"
#include "features/wallet/RechargePageState.h"
#include "features/wallet/TransactionListPageState.h"
#include "features/wallet/WalletHome.h"
#include "features/wallet/Withdrawal.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

TEST(WalletAmountKeypad, KeepsEightDigitsBeforeThePointAndTwoAfter)
{
    // A key that would break a limit, or that is unknown, leaves the text as it was. A leading
    // point gains a zero, delete on empty text does nothing, and leading zeros are kept, so "00"
    // and 7 give "007".
    const struct {
        const char* before;
        const char* key;
        const char* after;
    } cases[] = {
        {"", ".", "0."},
        {"5", ".", "5."},
        {"5.", ".", "5."},
        {"5.1", "2", "5.12"},
        {"5.12", "3", "5.12"},
        {"12345678", "9", "12345678"},
        {"1234567", "8", "12345678"},
        {"", "delete", ""},
        {"5.", "delete", "5"},
        {"00", "7", "007"},
        {"1", "x", "1"},
    };
    for (const auto& [before, key, after] : cases)
        EXPECT_EQ(applyAmountKey(before, key), after) << before << " + " << key;
}

TEST(WalletPinEntry, TakesSixDigitsAndNothingElse)
{
    PinEntry entry;
    // A press returns true only when it completes the entry. The letter and the empty key add
    // nothing, so five digits are held after this loop and "6" is the sixth.
    for (const auto* key : {"1", "2", "a", "", "3", "4", "5"})
        EXPECT_FALSE(entry.press(key));
    EXPECT_TRUE(entry.press("6"));
    EXPECT_FALSE(entry.press("7")) << "a seventh digit is ignored";
    EXPECT_EQ(entry.digits(), "123456");
    entry.press("delete");
    EXPECT_TRUE(entry.press("9")) << "a corrected entry completes again";
    EXPECT_EQ(entry.digits(), "123459");

    // The page and the dialog differ in two ways. The dialog ignores a digit pressed with Control,
    // while the page takes it; the dialog reads a numeric keypad key from its code when it carries
    // no text, while the page does not. The last row shows that a digit from another script is
    // refused, though Unicode counts it as one.
    const struct {
        QString text;
        int key;
        int modifiers;
        bool inDialog;
        QString pinKey;
    } keys[] = {
        {"5", Qt::Key_5, 0, true, "5"},
        {"5", Qt::Key_5, Qt::ControlModifier, true, ""},
        {"5", Qt::Key_5, Qt::ControlModifier, false, "5"},
        {"", Qt::Key_5, Qt::KeypadModifier, true, "5"},
        {"", Qt::Key_5, Qt::KeypadModifier, false, ""},
        {"", Qt::Key_Backspace, 0, false, "delete"},
        {"", Qt::Key_Delete, 0, true, "delete"},
        {"a", Qt::Key_A, 0, true, ""},
        {"٥", Qt::Key_unknown, 0, true, ""},
    };
    for (const auto& [text, key, modifiers, inDialog, pinKey] : keys)
        EXPECT_EQ(pinKeyOf(text, key, modifiers, inDialog), pinKey) << text.toStdString() << ' ' << key;
}

/// A keypad that only notes the keys that reach it.
class NotingKeypad : public PinKeypadState {
public:
    explicit NotingKeypad(bool inDialog) : PinKeypadState(inDialog, nullptr) {}
    // Replaces what a key would do to a PIN, so the tests see just which keys pressKey lets
    // through.
    void press(const QString& key) override { pressed.append(key); }
    QStringList pressed;
};

using WalletPinKeypad = ContainerTest;

TEST_F(WalletPinKeypad, AKeyboardKeyReachesTheKeypadOnceAndOnlyWhenItStandsForAKey)
{
    NotingKeypad page(false);
    EXPECT_TRUE(page.pressKey("4", Qt::Key_4, 0, false));
    // The last argument marks an automatic repeat. True means the key was consumed, which does not
    // mean it was entered: the repeats here return true yet add nothing to the list.
    EXPECT_TRUE(page.pressKey("4", Qt::Key_4, 0, true)) << "a held key is taken";
    EXPECT_TRUE(page.pressKey("", Qt::Key_Backspace, 0, true));
    EXPECT_FALSE(page.pressKey("", Qt::Key_4, Qt::KeypadModifier, false));
    EXPECT_FALSE(page.pressKey("a", Qt::Key_A, 0, false)) << "and left to the window";
    EXPECT_EQ(page.pressed, QStringList{"4"}) << "a held key enters once";

    // The same keypad key without text that the page refused is entered here, because the state
    // was made for a dialog.
    NotingKeypad dialog(true);
    EXPECT_TRUE(dialog.pressKey("", Qt::Key_4, Qt::KeypadModifier, false));
    EXPECT_FALSE(dialog.pressKey("v", Qt::Key_V, Qt::ControlModifier, false));
    EXPECT_TRUE(dialog.pressKey("", Qt::Key_Delete, 0, false));
    EXPECT_EQ(dialog.pressed, (QStringList{"4", "delete"}));
}

TEST(WalletHome, TheFirstRestrictionThatAppliesIsShown)
{
    // The restriction texts come in the current language, so it has to be set before comparing.
    setCurrentLanguage(AppLanguage::en);
    const WalletInfo open{.id = 1, .hasPayPassword = true};
    // Building the settings from JSON lets a row leave a member out, which is not the same as 0:
    // without "writes_enabled" the permissions are missing, with 0 the wallet is read-only.
    const auto settings = [](const char* json) {
        return std::optional(WalletSettings::fromJson(jsonObject(json)));
    };
    // The rows run roughly from the strongest reason to the weakest. A lock wins although writes
    // are enabled, and a missing wallet reads as loading or unavailable depending on the flag.
    // With writes off but PIN setup on, the same settings restrict payments and leave the PIN
    // free. A tip from the server replaces the built-in text, trimmed: " Closed " becomes
    // "Closed".
    const struct {
        std::optional<WalletInfo> wallet;
        bool loading;
        std::optional<WalletSettings> settings;
        bool forPin;
        std::optional<QString> restriction;
    } cases[] = {
        {WalletInfo{.id = 1, .isLocked = true}, false, settings(R"({"writes_enabled": 1})"), true,
         "Wallet locked. Contact support."},
        {std::nullopt, false, settings(R"({"writes_enabled": 1})"), false,
         "Balance unavailable. Pull down to retry."},
        {std::nullopt, true, settings(R"({"writes_enabled": 1})"), false, "Loading wallet…"},
        {open, false, std::nullopt, false, "Loading wallet…"},
        {open, false, settings(R"({})"), true,
         "Missing wallet permissions. Ask the administrator to update the server."},
        {open, false, settings(R"({"writes_enabled": 0, "pin_setup_enabled": 1})"), false,
         "Payments are paused. You can manage your PIN and view your balance and transactions."},
        {open, false, settings(R"({"writes_enabled": 0, "pin_setup_enabled": 1})"), true, std::nullopt},
        {open, false, settings(R"({"writes_enabled": 0})"), true,
         "Read only. Payments and PIN changes are paused. Contact support or refresh later."},
        {open, false, settings(R"({"writes_enabled": 0, "wallet_read_only_tip": " Closed "})"), false,
         "Closed"},
        {open, false, settings(R"({"writes_enabled": 1, "pin_setup_enabled": 0})"), true,
         "Payment PIN changes are paused."},
        {open, false, settings(R"({"writes_enabled": 1})"), false, std::nullopt},
    };
    for (const auto& [wallet, loading, shown, forPin, restriction] : cases) {
        const WalletState state{.wallet = wallet, .isLoading = loading};
        EXPECT_EQ(walletRestriction({state, shown, false, false, forPin}), restriction)
            << restriction.value_or("none").toStdString();
    }
    // With the third member set, even settings that allow writes are reported as unavailable.
    const WalletState loaded{.wallet = open};
    EXPECT_EQ(walletRestriction({loaded, settings(R"({"writes_enabled": 1})"), true}),
              "Wallet permissions unavailable. Refresh to retry.");
    // The fourth member changes only the advice: pointing at a Refresh control instead of pulling
    // down.
    EXPECT_EQ(walletRestriction({WalletState(), std::nullopt, false, true}),
              "Balance unavailable. Select Refresh above to retry.");
}

TEST(WalletHome, NamesDebitsAndOrders)
{
    // The last eight characters are kept, and the ellipsis stands even when nothing was cut.
    EXPECT_EQ(debitLabel("12345678"), "…12345678");
    EXPECT_EQ(debitLabel("0f6c1c2e-7a8b-4c3d-9e0f-a1b2c3d4e5f6"), "…c3d4e5f6");
    // "order_id" goes before "uuid", and a number becomes text. A null id is passed over, so the
    // uuid is used; with no candidate the result is empty.
    EXPECT_EQ(rechargeOrderId(jsonObject(R"({"order_id": 7, "uuid": "u"})")), "7");
    EXPECT_EQ(rechargeOrderId(jsonObject(R"({"id": null, "uuid": "u"})")), "u");
    EXPECT_EQ(rechargeOrderId(QJsonObject()), "");

    QList<QJsonObject> orders;
    // Of the five orders, "lost" and the second "approved" must not appear; the rest keep their
    // order.
    for (const auto* status : {"pending", "lost", "approved", "rejected", "approved"})
        orders.append({{"status", status}});
    QStringList shown;
    for (const auto& order : shownRechargeOrders(orders))
        shown.append(order["status"].toString());
    EXPECT_THAT(shown, ElementsAre("pending", "approved", "rejected"));
}

TEST(WalletWithdrawal, NamesMethodsAndFieldsInEnglish)
{
    // Underscores and hyphens both separate words, and each word is capitalised with the rest
    // lowered, which turns "QR" into "Qr". A key with no words left gives "Field".
    EXPECT_EQ(withdrawTitleFromKey("bank_card"), "Bank Card");
    EXPECT_EQ(withdrawTitleFromKey("QR-code"), "Qr Code");
    EXPECT_EQ(withdrawTitleFromKey("___"), "Field");

    // In English a Chinese name is replaced by a known one, found through the name or else the
    // icon, as "trc20" gives USDT. When neither is known the id stands in, hence "7". A name
    // already in Latin letters is kept.
    const struct {
        WithdrawMethod method;
        QString name;
    } methods[] = {
        {{.id = 1, .name = "我的支付宝"}, "Alipay"},
        {{.id = 2, .name = "USDT"}, "USDT"},
        {{.id = 3, .name = "泰达币", .icon = "trc20"}, "USDT"},
        {{.id = 7, .name = "其他方式", .icon = "other"}, "7"},
        {{.id = 8, .name = "Cash", .icon = "cash"}, "Cash"},
    };
    for (const auto& [method, name] : methods)
        EXPECT_EQ(withdrawMethodName(method, AppLanguage::en), name) << method.name.toStdString();
    EXPECT_EQ(withdrawMethodName({.name = "我的支付宝"}, AppLanguage::zhCN), "我的支付宝");

    // The key is trimmed and lowered before the lookup. Known keys have labels of their own, so
    // this gives "Bank Card Number" where the plain title would be "Bank Card"; unknown keys fall
    // back to that title.
    EXPECT_EQ(withdrawFieldLabel({.key = "  Bank_Card ", .label = "卡号"}, AppLanguage::en),
              "Bank Card Number");
    EXPECT_EQ(withdrawFieldLabel({.key = "swift_code", .label = "代码"}, AppLanguage::en), "Swift Code");
    EXPECT_EQ(withdrawFieldLabel({.key = "__", .label = "代码"}, AppLanguage::en), "Field");
    // English builds a hint from the field's label, with the verb chosen by its type. Chinese
    // shows only what the field brings, here nothing.
    EXPECT_EQ(withdrawFieldHint({.key = "name"}, AppLanguage::en), "Enter Account Name");
    EXPECT_EQ(withdrawFieldHint({.key = "name"}, AppLanguage::zhCN), "");
    EXPECT_EQ(withdrawFieldHint({.key = "bank", .type = FormFieldType::select}, AppLanguage::en),
              "Select Bank Name");

    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(withdrawFeeText(2), "Fee 2.0%");
    EXPECT_EQ(withdrawFeeText(0.5), "Fee 0.5%");
    EXPECT_EQ(withdrawFeeText(0), "No fee");
    const FormFieldConfig digits{.key = "code", .label = "Code", .regex = "[0-9]{6}"};
    EXPECT_EQ(withdrawFieldError(digits, "ab123456cd"), "") << "the pattern is searched, not matched whole";
    EXPECT_EQ(withdrawFieldError({.key = "code", .label = "Code", .regex = "^[0-9]{6}$"}, "ab123456cd"),
              "Code format is invalid");
    // Only truly empty text counts as missing. A single space is an entry and goes on to the
    // pattern, which it fails.
    EXPECT_EQ(withdrawFieldError(digits, ""), "Please enter Code");
    EXPECT_EQ(withdrawFieldError(digits, " "), "Code format is invalid");
    EXPECT_EQ(withdrawFieldError({.key = "x", .regex = "("}, "anything"), "") << "a broken pattern passes";
    // Extra decimals are cut, not rounded, so 12.345 gives 12.34. Text that does not start with a
    // number gives nothing.
    EXPECT_EQ(leadingAmount("12.345"), "12.34");
    EXPECT_EQ(leadingAmount("a12"), "");
}

TEST(WalletTopUp, OpensOnlyASafeCashier)
{
    // Plain http is accepted for loopback hosts only, by name or by IPv4 or IPv6 address; other
    // hosts need https.
    for (const auto* safe : {"https://pay.example.com/cashier?id=1", "http://127.0.0.1:8443/cashier/pay/x",
                             "http://localhost/c", "http://[::1]:9/c"})
        EXPECT_TRUE(cashierAddress(safe)) << safe;
    // Besides foreign schemes, an address that carries a user name and password is refused even
    // over https, and so is one without a host.
    for (const auto* unsafe :
         {"http://pay.example.com/c", "file:///etc/passwd", "smb://share/pay", "weixin://pay",
          "https://user:pw@pay.example.com/", "javascript:alert(1)", "", "https://"})
        EXPECT_FALSE(cashierAddress(unsafe)) << unsafe;

    setCurrentLanguage(AppLanguage::en);
    // A recognised name wins first, even inside a longer one. A name without Chinese is kept, then
    // the type decides, and the last row, having neither, gets the general title.
    const struct {
        RechargeMethod method;
        QString name;
    } methods[] = {
        {{.name = "支付宝转账"}, "Alipay"},
        {{.name = "Cash", .type = "manual"}, "Cash"},
        {{.name = "线下", .type = "bank"}, "Bank Transfer"},
        {{.name = "扫码", .type = "qrcode"}, "QR Code Payment"},
        {{.name = "线下转账"}, "Payment Method"},
    };
    for (const auto& [method, name] : methods)
        EXPECT_EQ(rechargeMethodName(method, AppLanguage::en), name) << method.name.toStdString();

    // Known members get a label, and "iban" keeps its own key. QJsonObject iterates in key order,
    // which would put the account first, so Bank before Account has to be arranged on purpose.
    const auto rows = receivingAccountRows(R"({"bank": "B", "account": "A", "iban": "I"})");
    EXPECT_THAT(rows, ElementsAre(Pair("Bank", "B"), Pair("Account", "A"), Pair("iban", "I")));
    // Text that is no JSON object is shown whole in a single row.
    EXPECT_THAT(receivingAccountRows("6225 8800"), ElementsAre(Pair("Info", "6225 8800")));
}

TEST(WalletLedger, TellsTimeInChinaStandardTime)
{
    // China is eight hours ahead of UTC: 16:30 on 31 May becomes 00:30 on 1 June, so the entry
    // changes day and month.
    const QDateTime lateUtc(QDate(2024, 5, 31), QTime(16, 30), Qt::UTC);
    EXPECT_EQ(ledgerEntryTime(lateUtc), "06/01 00:30");
    EXPECT_EQ(ledgerMonthText(ledgerTime(QDateTime(QDate(2024, 5, 31), QTime(23, 30), Qt::UTC)).date()),
              "2024-06");
    // Empty text shows a dash and unreadable text is passed through. A time without a zone keeps
    // its clock digits; only the T is replaced.
    EXPECT_EQ(paymentTimeLabel(""), "-");
    EXPECT_EQ(paymentTimeLabel("soon"), "soon");
    EXPECT_EQ(paymentTimeLabel("2024-03-05T09:07:02"), "2024-03-05 09:07:02");
}

} // namespace
} // namespace jorvex
