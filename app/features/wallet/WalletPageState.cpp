/*
 * Backs the wallet home: it combines the shared wallet, the server's wallet settings and the
 * top-up orders into text and rows for the view. start() reads the hidden order ids and then
 * launches the three loads; refresh() runs them again together. The getters compute from current
 * state on each call, so a loader has only to store its result and emit changed. The notice and
 * the PIN gate both go through restrictionFor(), which keeps their inputs alike.
 */
#include "features/wallet/WalletPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Preferences.h"
#include "features/wallet/WalletHome.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

// hideOrder() writes this list and start() reads it back; under another key the orders already
// hidden would show again.
constexpr auto hiddenOrdersKey = "wallet_dismissed_order_ids";

// Whatever is neither pending nor approved reads as rejected, so a row must have passed
// shownRechargeOrders(), which drops statuses it does not know.
QString orderStatusLabel(const QString& status)
{
    if (status == "pending")
        return pickText("审核中", "審核中", "Pending");
    if (status == "approved")
        return pickText("已到账", "已到帳", "Completed");
    return pickText("已拒绝", "已拒絕", "Rejected");
}

} // namespace

WalletPageState::WalletPageState(QObject* parent) : PageState(parent), wallet_(walletNotifierProvider())
{
    connect(&wallet_, &WalletNotifier::changed, this, &WalletPageState::changed);
    connect(&wallet_, &WalletNotifier::pendingDebitsChanged, this, &WalletPageState::changed);
}

void WalletPageState::start()
{
    auto& socket = webSocketServiceProvider();
    socket.registerHandler("wallet_settings_changed", this, [this](const Json&) { loadSettings(); });
    connect(&socket, &WebSocketService::stateChanged, this, [this](WSConnectionState state) {
        // A settings change pushed while the socket was down would be missed, so each reconnect
        // loads them anew.
        if (state == WSConnectionState::connected)
            loadSettings();
    });
    // Must come before loadOrders(), which filters by this set only when a reply arrives and does
    // not filter again later.
    if (const auto stored = preferencesProvider().strings(hiddenOrdersKey))
        hiddenOrders_ = QSet<QString>(stored->begin(), stored->end());
    wallet_.loadWallet();
    loadSettings();
    loadOrders();
}

QString WalletPageState::balance() const
{
    // Without a wallet the dash wins even when the balance is hidden; dots mean that a balance
    // exists but is masked.
    const auto& wallet = wallet_.state().wallet;
    if (!wallet)
        return QStringLiteral("—");
    return balanceShown_ ? wallet->balance.yuan() : QStringLiteral("••••");
}

std::optional<QString> WalletPageState::restrictionFor(bool forPin) const
{
    return walletRestriction({wallet_.state(), settings_, settingsFailed_, embedded(), forPin});
}

QString WalletPageState::restriction() const
{
    return restrictionFor(false).value_or(QString());
}

QString WalletPageState::pinDetail() const
{
    const auto& wallet = wallet_.state().wallet;
    if (!wallet)
        return {};
    return wallet->hasPayPassword ? localized("set") : localized("not_set");
}

QVariantList WalletPageState::pendingDebits() const
{
    QVariantList debits;
    if (const auto& wallet = wallet_.state().wallet) {
        for (const auto& requestId : wallet_.pendingDebits(wallet->id))
            debits.append(QVariantMap{{"requestId", requestId}, {"label", debitLabel(requestId)}});
    }
    return debits;
}

QString WalletPageState::walletNotice() const
{
    return settings_ ? settings_->walletNotice.trimmed() : QString();
}

QVariantList WalletPageState::orders() const
{
    QVariantList rows;
    for (const auto& order : shownRechargeOrders(orders_)) {
        const auto status = order.value("status").toString();
        const auto amount = order.value("amount");
        const auto method = order.value("method_name").toString();
        const auto created = order.value("created_at").toString();
        // An amount that is not a JSON number shows as a dash instead of a figure. The date is the
        // text before the first T, so "YYYY-MM-DDThh:mm" gives "YYYY-MM-DD", and text without a T
        // is kept whole.
        rows.append(QVariantMap{
            {"id", rechargeOrderId(order)},
            {"title", (method.isEmpty() ? localized("top_up") : method) + "  ¥" +
                          (amount.isDouble() ? Money::fromJson(amount).text() : QStringLiteral("—"))},
            {"status", status},
            {"statusLabel", orderStatusLabel(status)},
            {"date", created.section('T', 0, 0)},
            {"remark", status == "rejected" ? Json(order.value("remark")).text() : QString()}});
    }
    return rows;
}

// Only the newest load may write its result: if a push starts load 2 while load 1 still waits,
// ticket 1 is no longer current and its late reply is dropped. The old settings are cleared and
// announced before the wait, so restrictions are not judged by outdated values meanwhile.
Task<> WalletPageState::loadSettings()
{
    const auto ticket = settingsLoads_.next();
    settings_.reset();
    settingsFailed_ = false;
    emit changed();
    const auto response = co_await walletServiceProvider().getWalletSettings();
    if (!settingsLoads_.isCurrent(ticket))
        co_return;
    if (response.isSuccess() && response.data)
        settings_ = *response.data;
    else
        settingsFailed_ = true;
    emit changed();
}

Task<> WalletPageState::loadOrders()
{
    const auto response = co_await walletServiceProvider().getRechargeOrders();
    // A failed load keeps the orders already on show.
    if (!response.isSuccess() || !response.data)
        co_return;
    orders_.clear();
    for (const auto& order : *response.data) {
        if (!hiddenOrders_.contains(rechargeOrderId(order)))
            orders_.append(order);
    }
    emit changed();
}

void WalletPageState::refresh()
{
    if (!refreshing_)
        runRefresh();
}

// All three loads are started before the first co_await, so they overlap and the wait is about
// that of the slowest, not the sum. refreshing_ stays set until all have ended, which makes
// refresh() ignore further calls.
Task<> WalletPageState::runRefresh()
{
    refreshing_ = true;
    emit changed();
    auto settings = loadSettings();
    auto orders = loadOrders();
    auto wallet = wallet_.refresh();
    co_await settings;
    co_await orders;
    co_await wallet;
    refreshing_ = false;
    emit changed();
}

void WalletPageState::openTransactions()
{
    push(router().pageFor("/wallet/transactions"));
}

void WalletPageState::openPin()
{
    const auto refusal = restrictionFor(true);
    if (!refusal) {
        const bool update = wallet_.state().wallet && wallet_.state().wallet->hasPayPassword;
        push(router().pageFor(update ? "/wallet/set-password?update=true" : "/wallet/set-password"));
        return;
    }
    // One bar at a time, however often the row is tapped.
    if (pinBarShownAt_ >= 0 && Clock::nowMs() - pinBarShownAt_ < 4000)
        return;
    // With a bar shown at 10000 ms, a tap at 13999 does nothing and one at 14000 shows the next;
    // -1 means none was shown yet.
    pinBarShownAt_ = Clock::nowMs();
    AppSnackBar::show({.text = *refusal,
                       .type = AppSnackBar::SnackBarType::Warning,
                       .actionLabel = localized("refresh"),
                       .actionOwner = this,
                       .action = [this] { refresh(); }});
}

void WalletPageState::checkDebit(const QString& requestId)
{
    if (const auto& wallet = wallet_.state().wallet)
        check(wallet->id, requestId);
}

// The id is taken by value because the coroutine goes on after checkDebit() has returned and its
// reference may be gone.
Task<> WalletPageState::check(qint64 walletId, QString requestId)
{
    const bool confirmed = co_await wallet_.isDebitConfirmed(requestId);
    // Read again after the wait: if the wallet is gone or is another one by now, the answer no
    // longer concerns this page.
    const auto& wallet = wallet_.state().wallet;
    if (!wallet || wallet->id != walletId)
        co_return;
    const auto ok = localized("noted");
    const auto answer =
        confirmed
            ? co_await showPrompt(
                  {.title = pickText("已扣款", "已扣款", "Debited"),
                   .message = pickText("请在账单查看收款或退款状态，勿重复支付。",
                                       "請在帳單查看收款或退款狀態，勿重複支付。",
                                       "Check transactions for receipt or refund status. Do not "
                                       "pay again."),
                   .actions = {{.key = "remove", .label = ok}}})
            : co_await showPrompt(
                  {.title = pickText("结果待核实", "結果待核實", "Not confirmed"),
                   .message =
                       pickText("暂未确认扣款，不代表交易失败。请稍后再查或联系客服，不要重复支付。",
                                "暫未確認扣款，不代表交易失敗。請稍後再查或聯絡客服，不要重複支付。",
                                "The request may still settle. Check again later or contact support. Do "
                                "not pay again."),
                   .actions = {{.key = "remove",
                                .label = pickText("我已另行核实，移除提醒", "我已另行核實，移除提醒",
                                                  "Verified separately; dismiss")},
                               {.key = "keep", .label = ok}}});
    // Closing either prompt with an answer other than "remove" keeps the reminder. walletId is
    // used since the wallet may have changed while the prompt was open.
    if (answer == "remove")
        wallet_.dismissDebit(walletId, requestId);
}

void WalletPageState::hideOrder(const QString& id)
{
    hiddenOrders_.insert(id);
    orders_.removeIf([&](const QJsonObject& order) { return rechargeOrderId(order) == id; });
    auto& store = preferencesProvider();
    store.setStrings(hiddenOrdersKey, QStringList(hiddenOrders_.begin(), hiddenOrders_.end()));
    emit changed();
}

void WalletPageState::showHelp(bool topUp)
{
    const auto& settings = systemSettingsProvider().value();
    // Trimmed first, so a tip of blanks alone also falls back to the built-in text.
    auto tip = (topUp ? settings.walletRechargeTip : settings.walletWithdrawTip).trimmed();
    if (tip.isEmpty())
        tip = topUp ? pickText("充值请联系客服办理", "充值請聯絡客服辦理", "Contact support to top up.")
                    : pickText("提现请联系客服办理", "提現請聯絡客服辦理", "Contact support to withdraw.");
    showPrompt({.title = topUp ? localized("top_up") : localized("withdraw"),
                .message = tip,
                .actions = {{.key = "ok", .label = localized("understood")}}});
}

void WalletPageState::showAbout()
{
    showPrompt({.title = localized("about_wallet"),
                .message = pickText("在账单中查看收支明细。请妥善保管支付密码，不要向他人透露。",
                                    "在帳單中查看收支明細。請妥善保管支付密碼，不要向他人透露。",
                                    "View your transactions in the ledger. Never share your payment PIN."),
                .actions = {{.key = "ok", .label = localized("ok")}}});
}

} // namespace jorvex
