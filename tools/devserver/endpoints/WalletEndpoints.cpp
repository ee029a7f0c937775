/*
 * Serves a user's wallet, ledger and payment PIN, and offers the steps of a debit to code outside
 * the anonymous namespace. Money is counted in whole cents and becomes yuan only in the JSON.
 * Handlers reach the shared Wallets state through wallets(), which settles expired items first.
 * For a debit, amountOf() reads the sum, payer() checks the right to pay, and onceByRequestId()
 * keeps the answer under the user and request id, where debitStatus() later finds it.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Wallets.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>

namespace jorvex::devserver {
namespace {

// In cents, so the limit is 99,999,999.99 yuan.
constexpr qint64 largestAmount = 9'999'999'999;

} // namespace

// Going through here and not straight to the state matters: settleExpired() runs first, so a
// balance or ledger read afterwards already reflects it. The result is a reference to the shared
// state, and changes to it last.
Wallets& wallets(Request& request)
{
    settleExpired(request.backend);
    return request.backend.state<Wallets>();
}

QJsonValue yuan(qint64 cents)
{
    return double(cents) / 100;
}

// Reads yuan from JSON and returns cents. The value must be a number, so the string "5" is
// refused, as are zero, negative sums and fractions of a cent.
qint64 amountOf(const QJsonValue& value)
{
    require(value.isDouble(), {400, "请输入有效金额"});
    const auto number = value.toDouble();
    const auto cents = std::llround(number * 100);
    // Binary fractions are rarely exact, so the product is compared with its rounded value under a
    // small tolerance. 0.29 * 100 gives 28.999999999999996, which passes as 29 cents; 1.005 * 100
    // is about half a cent from 100 and is refused.
    require(std::isfinite(number) && std::abs(number * 100 - double(cents)) < 1e-6, {400, "请输入有效金额"});
    require(cents > 0 && cents <= largestAmount, {400, "请输入有效金额"});
    return cents;
}

namespace {

// setPin() stores this value, and payer() and verifyPin() recompute it to compare. A change to the
// salt, the separator or the hash makes every stored PIN stop matching.
QString pinDigest(const QString& pin, const QString& salt)
{
    return QCryptographicHash::hash((salt + ':' + pin).toUtf8(), QCryptographicHash::Sha256).toHex();
}

// An empty text fails too, so a request that leaves its PIN out gets the 400 of a malformed one.
bool isPinShape(const QString& pin)
{
    static const QRegularExpression digits("^[0-9]{6}$");
    return digits.match(pin).hasMatch();
}

} // namespace

/// The checks every debit passes before it moves money: the switches, the lock and the PIN.
WalletAccount& payer(Request& request)
{
    auto& all = wallets(request);
    require(all.switches.writesEnabled, {403, "钱包交易暂未开放"});
    auto& wallet = all.of(request.userId());
    require(!wallet.locked, {403, "钱包已锁定"});
    const auto pin = request.text("pay_password");
    require(isPinShape(pin), {400, "请输入6位数字密码"});
    // Checked before the comparison, so that a wallet without a PIN answers 422 and can be told
    // from a wrong PIN, which answers 403.
    require(wallet.hasPin(), {422, "未设置支付密码"});
    require(pinDigest(pin, wallet.pinSalt) == wallet.pinHash, {403, "支付密码错误"});
    return wallet;
}

namespace {

/// Everything of a debit's body that decides what it does; the PIN may differ between tries.
QString digestOf(const QJsonObject& body)
{
    // QJsonObject keeps its keys sorted and the compact form has no spacing, so {"b":2,"a":1} and
    // {"a":1, "b":2} give the same digest.
    auto decisive = body;
    decisive.remove("pay_password");
    return QCryptographicHash::hash(QJsonDocument(decisive).toJson(QJsonDocument::Compact),
                                    QCryptographicHash::Sha256)
        .toHex();
}

/// Runs a debit once per request id. A repeat with the same body gets the first answer again; one with
/// another body is refused, and neither moves money. Only a debit that was taken is remembered, so a
/// refused one may be tried again under its id.
} // namespace

Response onceByRequestId(Request& request, const std::function<QJsonObject()>& take)
{
    const auto requestId = request.requiredText("request_id");
    require(requestId.size() <= 128, {400, "请求编号无效"});
    const auto digest = digestOf(request.json());
    // Ids are kept per user, so two users may use the same one. The reference is held while take()
    // runs, so take() must not alter this container itself.
    auto& taken = request.backend.state<Wallets>().debits[request.userId()];
    if (const auto earlier = taken.constFind(requestId); earlier != taken.cend()) {
        require(earlier->digest == digest, {409, "请求编号已用于另一笔支付"});
        return earlier->answer;
    }
    const auto answer = take();
    // Reached only when take() returns. A Refusal thrown inside it skips this line and leaves the
    // id free.
    taken.insert(requestId, {digest, answer, now()});
    return answer;
}

namespace {

Response wallet(Request& request)
{
    const auto& account = wallets(request).of(request.userId());
    return QJsonObject{{"id", account.id},
                       {"balance", yuan(account.balance)},
                       {"frozen_balance", 0},
                       {"has_pay_password", account.hasPin()},
                       {"is_locked", account.locked}};
}

// The two switches go out as 1 or 0, unlike the booleans of the wallet's own answer. The lifetime
// is divided as an integer, so the hours are whole.
Response settings(Request& request)
{
    const auto& switches = wallets(request).switches;
    return QJsonObject{{"writes_enabled", switches.writesEnabled ? 1 : 0},
                       {"pin_setup_enabled", switches.pinSetupEnabled ? 1 : 0},
                       {"wallet_read_only_tip", "钱包当前仅可查看"},
                       {"wallet_writes_paused_tip", "钱包交易暂停中"},
                       {"wallet_pin_paused_tip", "支付密码设置暂停中"},
                       {"wallet_notice", orNull(switches.walletNotice)},
                       {"recharge_notice", orNull(switches.rechargeNotice)},
                       {"wallet_currency", "CNY"},
                       {"red_packet_expire_hours", walletItemLifetimeSeconds / 3600},
                       {"transfer_expire_hours", walletItemLifetimeSeconds / 3600}};
}

// The amount loses its sign: an entry of -1250 cents is sent as 12.5. "related_user" is left out
// altogether when no such account is found.
QJsonObject entryJson(Backend& backend, const LedgerEntry& entry)
{
    QJsonObject json{{"id", entry.id},
                     {"type", entry.type},
                     {"amount", yuan(std::abs(entry.amount))},
                     {"balance_after", yuan(entry.balanceAfter)},
                     {"remark", orNull(entry.remark)},
                     {"related_id", orNull(entry.relatedId)},
                     {"created_at", wireTime(entry.createdAt)}};
    if (const auto* user = backend.accounts().findUser(entry.relatedUserId))
        json["related_user"] = QJsonObject{{"id", user->uuid}, {"nickname", user->nickname}};
    return json;
}

/// The ledger, newest first; with "month" (such as 2024-05, in China Standard Time) only that month's, with
/// its totals.
Response transactions(Request& request)
{
    const auto month = request.query("month");
    // A fixed offset of eight hours. An entry made on 30 April at 17:00 UTC falls on 1 May at
    // 01:00 here and counts towards May.
    const QTimeZone china(8 * 3600);
    QJsonArray rows;
    qint64 income = 0, expense = 0;
    for (const auto& entry : wallets(request).entriesOf(request.userId())) {
        if (!month.isEmpty() && entry.createdAt.toTimeZone(china).toString("yyyy-MM") != month)
            continue;
        // Rows and totals are gathered over the whole selection before request.page() is applied,
        // so income and expense do not depend on the page asked for. A malformed month matches no
        // entry and yields zero totals.
        rows.append(entryJson(request.backend, entry));
        (entry.amount >= 0 ? income : expense) += std::abs(entry.amount);
    }
    auto page = request.page(rows);
    page["month"] = month;
    page["income"] = yuan(income);
    page["expense"] = yuan(expense);
    return page;
}

Response setPin(Request& request)
{
    auto& all = wallets(request);
    require(all.switches.pinSetupEnabled, {403, "支付密码设置暂停中"});
    auto& account = all.of(request.userId());
    require(!account.locked, {403, "钱包已锁定"});
    const auto pin = request.text("password");
    require(isPinShape(pin), {400, "请输入6位数字密码"});
    // A first PIN needs no old one. Afterwards a missing or malformed old PIN is answered like a
    // wrong one, with 403.
    if (account.hasPin()) {
        const auto old = request.text("old_password");
        require(isPinShape(old) && pinDigest(old, account.pinSalt) == account.pinHash, {403, "旧密码错误"});
    }
    // The salt is renewed with each PIN and must be set before the digest that is computed from
    // it.
    account.pinSalt = newSecret();
    account.pinHash = pinDigest(pin, account.pinSalt);
    return Response::envelope(0, "支付密码设置成功");
}

// A wrong PIN is a successful answer with "valid" false here, whereas payer() refuses it.
Response verifyPin(Request& request)
{
    const auto& account = wallets(request).of(request.userId());
    const auto pin = request.text("password");
    require(isPinShape(pin), {400, "请输入6位数字密码"});
    require(account.hasPin(), {422, "未设置支付密码"});
    return QJsonObject{{"valid", pinDigest(pin, account.pinSalt) == account.pinHash}};
}

Response debitStatus(Request& request)
{
    const auto requestId = request.param("requestId");
    // Refused debits are not recorded, so they read as "not_found" just like ids never sent.
    // value() looks up without adding an entry for the user.
    const bool taken = wallets(request).debits.value(request.userId()).contains(requestId);
    return QJsonObject{{"request_id", requestId}, {"status", taken ? "debited" : "not_found"}};
}

} // namespace

void addWalletEndpoints(Routes& routes)
{
    routes.get("/wallet", wallet);
    routes.get("/wallet/settings", settings);
    routes.get("/wallet/transactions", transactions);
    routes.post("/wallet/v2/pay-password", setPin);
    routes.post("/wallet/verify-password", verifyPin);
    // The name after the colon must stay the one that debitStatus() passes to param().
    routes.get("/wallet/v2/debits/:requestId", debitStatus);

    // The sum is in cents, with the digit mark set between yuan and cents: 100'00 is 100 yuan.
    routes.demo([](Backend& backend) {
        for (const auto* name : {"alice", "bob", "carol"})
            fundWallet(backend, backend.accounts().named(name).uuid, 100'00);
    });
}

} // namespace jorvex::devserver
