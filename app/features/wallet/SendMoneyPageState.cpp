/*
 * Takes a typed amount through the checks, the payment PIN and the wallet debit, for red packets
 * and for transfers. The shared base holds the amount and the sending flag, and its send() runs
 * the checks, then hands the parsed amount to the page's own pay(). That coroutine asks for the
 * PIN, marks the page as sending around the wallet call, and closes the page with the created
 * record's JSON. After a failure the page stays open with a warning, so the user can try again.
 */
#include "features/wallet/SendMoneyPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Text.h"
#include "features/wallet/PayPassword.h"

#include <algorithm>

namespace jorvex {

// The request id is made here once, so a second attempt from the same page carries the id of the
// first. The wallet's changes are passed on as this page's own, which refreshes the balance shown.
SendMoneyPageState::SendMoneyPageState(QObject* parent)
    : PageState(parent), wallet_(walletNotifierProvider()), requestId_(newUuid())
{
    connect(&wallet_, &WalletNotifier::changed, this, &SendMoneyPageState::changed);
}

void SendMoneyPageState::start()
{
    wallet_.loadWallet();
}

QString SendMoneyPageState::balance() const
{
    return wallet_.state().balance().text();
}

void SendMoneyPageState::editAmount()
{
    openKeypad();
}

Task<> SendMoneyPageState::openKeypad()
{
    const auto typed = co_await router().show(
        sheetPage("Jorvex.Wallet/AmountKeypadSheet", {{"title", keypadTitle()}, {"amount", amount_}}));
    // An invalid result means the sheet gave no amount, so the earlier one stays.
    if (typed.isValid()) {
        amount_ = typed.toString();
        emit changed();
    }
}

// The first failing check decides the message, so a missing wallet is reported before its lock,
// PIN or balance is read. A balance equal to the amount passes: 50.00 can be sent from 50.00, but
// not from 49.99.
std::optional<QString> SendMoneyPageState::walletRefusal(Money amount) const
{
    const auto& wallet = wallet_.state().wallet;
    if (!wallet || wallet->id < 1)
        return pickText("钱包未就绪，请到「我的钱包」刷新", "錢包尚未就緒，請到「我的錢包」重新整理",
                        "Refresh My wallet first.");
    if (wallet->isLocked)
        return localized("wallet_locked");
    if (!wallet->hasPayPassword)
        return pickText("请先到「我的钱包」设置支付密码", "請先到「我的錢包」設定支付密碼",
                        "Set a payment PIN in My wallet first.");
    if (wallet->balance < amount)
        return pickText("余额不足", "餘額不足", "Insufficient balance");
    return std::nullopt;
}

void SendMoneyPageState::send()
{
    if (sending_)
        return;
    const auto amount = parseAmount(amount_);
    // An unreadable amount sets a refusal at once, which skips the wallet check and returns below.
    // That is why the amount can be dereferenced in both later places.
    auto refusal = amount ? fieldRefusal() : invalidAmountText();
    if (!refusal)
        refusal = walletRefusal(*amount);
    if (refusal)
        return AppSnackBar::warning(*refusal);
    pay(*amount);
}

void SendMoneyPageState::beginSending()
{
    sending_ = true;
    emit changed();
}

void SendMoneyPageState::endSending()
{
    sending_ = false;
    emit changed();
}

QString SendRedPacketPageState::defaultGreeting()
{
    return localized("best_wishes_and_good_luck");
}

void SendRedPacketPageState::start()
{
    greeting_ = defaultGreeting();
    // The limit grows to the default greeting's length and never shrinks: a greeting of 26
    // characters raises 20 to 26, one of 8 leaves 20.
    greetingLimit_ = std::max(greetingLimit_, int(greeting_.size()));
    SendMoneyPageState::start();
}

// An empty text or "abc" counts as 1, but "0" and "-2" are read as numbers, and fieldRefusal()
// turns those away for a group.
qint64 SendRedPacketPageState::packetCount() const
{
    bool ok = false;
    const auto count = count_.toLongLong(&ok);
    return ok ? count : 1;
}

QString SendRedPacketPageState::sendLabel() const
{
    const auto typed = typedAmount(amount());
    if (!typed.isPositive())
        return pickText("塞钱进红包", "放錢進紅包", "Put Money in Packet");
    return pickText("发 ¥%1 红包", "發 ¥%1 紅包", "Send ¥%1").arg(typed.text());
}

QString SendRedPacketPageState::keypadTitle() const
{
    return localized("red_packet_amount");
}

std::optional<QString> SendRedPacketPageState::fieldRefusal() const
{
    if (isGroup() && packetCount() <= 0)
        return pickText("请输入红包个数", "請輸入紅包個數", "Enter the number of red packets");
    return std::nullopt;
}

Task<> SendRedPacketPageState::pay(Money amount)
{
    // Outside a group the packet count is 1 and the type normal, whatever the count and lucky
    // fields hold.
    const auto count = isGroup() ? packetCount() : 1;
    const auto description = isGroup() ? pickText("%1个红包", "%1個紅包", "%1 red packets").arg(count)
                                       : pickText("发给 ", "發給 ", "Send to ") + argument("chatName");
    const auto pin = co_await askPayPassword(pickText("确认支付", "確認支付", "Confirm Payment"),
                                             amount.yuan(), description);
    // Without a PIN nothing has been sent and the sending flag was never set, so there is nothing
    // to undo.
    if (!pin)
        co_return;
    beginSending();
    const RedPacketRequest request{argument("chatId"), greeting_.isEmpty() ? defaultGreeting() : greeting_,
                                   count, amount,
                                   isGroup() && lucky_ ? RedPacketType::lucky : RedPacketType::normal};
    const auto record = co_await wallet_.sendRedPacket(request, *pin, requestId());
    // The flag is lowered before the result is looked at, so the button works again after a
    // failure.
    endSending();
    if (record)
        co_return close(record->toJson());
    AppSnackBar::warning(wallet_.state().error.value_or(pickText("发送失败", "發送失敗", "Send failed")));
}

QString TransferPageState::sendLabel() const
{
    const auto typed = typedAmount(amount());
    if (!typed.isPositive())
        return localized("transfer");
    return pickText("转账 ¥%1", "轉帳 ¥%1", "Transfer ¥%1").arg(typed.text());
}

QString TransferPageState::keypadTitle() const
{
    return localized("transfer_amount");
}

Task<> TransferPageState::pay(Money amount)
{
    const auto pin =
        co_await askPayPassword(pickText("确认转账", "確認轉帳", "Confirm Transfer"), amount.yuan(),
                                pickText("转账给 ", "轉帳給 ", "Transfer to ") + argument("receiverName"));
    if (!pin)
        co_return;
    beginSending();
    // An empty remark goes out as no remark, not as an empty text.
    const TransferRequest request{argument("chatId"), argument("receiverId"),
                                  remark_.isEmpty() ? std::nullopt : std::optional(remark_), amount};
    const auto record = co_await wallet_.transfer(request, *pin, requestId());
    endSending();
    if (record)
        co_return close(record->toJson());
    AppSnackBar::warning(wallet_.state().error.value_or(pickText("转账失败", "轉帳失敗", "Transfer failed")));
}

} // namespace jorvex
