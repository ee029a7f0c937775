/*
 * Asks the server for one top-up order until it is paid, then counts down and opens the
 * transaction list. load() does the work: it sets loading_, error_ and order_, and the texts and
 * rows are derived from these each time they are read. It also switches between two timers, poll_
 * while the order is unpaid and redirect_ once it is paid.
 */
#include "features/wallet/PaymentResultPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"

namespace jorvex {

QString paymentTimeLabel(const QString& text)
{
    if (text.isEmpty())
        return "-";
    const auto time = Json(QJsonValue(text)).tryTime();
    return time ? time->toLocalTime().toString("yyyy-MM-dd HH:mm:ss") : text;
}

PaymentResultPageState::PaymentResultPageState(QObject* parent) : PageState(parent) {}

void PaymentResultPageState::start()
{
    connect(&entry(), &PageEntry::backRequested, this, &PaymentResultPageState::backToWallet);
    load(true);
}

QString PaymentResultPageState::status() const
{
    // Empty until a first reply has arrived, which title() shows as processing.
    return order_ ? order_->value("status").toString() : QString();
}

QString PaymentResultPageState::title(const QString& status) const
{
    if (status == "paid")
        return pickText("支付成功", "支付成功", "Payment Successful");
    if (status == "failed")
        return pickText("支付失败", "支付失敗", "Payment Failed");
    if (status == "closed")
        return pickText("订单已关闭", "訂單已關閉", "Order Closed");
    // Covers an empty status and one that isn't known here, so neither is presented as a final
    // result.
    return pickText("支付处理中", "支付處理中", "Processing Payment");
}

QString PaymentResultPageState::headline() const
{
    return error_ ? pickText("暂时无法确认支付结果", "暫時無法確認支付結果",
                             "Unable to confirm payment result for now")
                  : title(status());
}

QString PaymentResultPageState::message() const
{
    // An error takes precedence over the order's status here and in headline(), while rows() goes
    // on showing the last order received.
    if (error_)
        return *error_;
    const auto state = status();
    if (state == "paid")
        return pickText("充值金额已到账，3 秒后将自动跳转到交易记录。",
                        "充值金額已到帳，3 秒後將自動跳轉到交易記錄。",
                        "The recharge amount has arrived. Redirecting to transaction history in 3 seconds.");
    if (state == "failed")
        return pickText("订单支付未成功，请返回充值页重新发起。", "訂單支付未成功，請返回充值頁重新發起。",
                        "The payment was not successful. Please return to the recharge page and try again.");
    if (state == "closed")
        return pickText(
            "该订单已关闭，如仍需充值请重新创建支付订单。", "該訂單已關閉，如仍需充值請重新建立支付訂單。",
            "This order has been closed. Create a new payment order if you still need to recharge.");
    return pickText(
        "支付宝已返回应用，系统正在确认支付结果，请稍候。",
        "支付寶已返回應用，系統正在確認支付結果，請稍候。",
        "The app has returned from Alipay. The system is confirming the payment result. Please wait.");
}

QString PaymentResultPageState::countdownText() const
{
    if (error_ || !paid())
        return {};
    return pickText("%1 秒后自动跳转到交易记录", "%1 秒後自動跳轉到交易記錄",
                    "Redirecting to transaction history in %1 seconds")
        .arg(countdown_);
}

QVariantList PaymentResultPageState::rows() const
{
    if (!order_)
        return {};
    const auto& order = *order_;
    const auto channel = order.value("channel").toString();
    const auto channelLabel = channel == "alipay"   ? localized("alipay")
                              : channel == "wechat" ? localized("wechat_pay")
                              : channel.isEmpty()   ? QStringLiteral("-")
                                                    : channel;
    // Only a JSON number is formatted as money; a missing amount or one sent as text shows "-".
    const auto amount = order.value("amount");
    QVariantList rows{
        QVariantMap{{"label", pickText("订单号", "訂單號", "Order No.")}, {"value", outTradeNo()}},
        QVariantMap{{"label", pickText("支付方式", "支付方式", "Payment Method")}, {"value", channelLabel}},
        QVariantMap{{"label", localized("recharge_amount")},
                    {"value", amount.isDouble() ? Money::fromJson(amount).yuan() : QStringLiteral("-")}},
        QVariantMap{{"label", pickText("创建时间", "建立時間", "Created At")},
                    {"value", paymentTimeLabel(order.value("created_at").toString())}},
    };
    if (const auto paidAt = order.value("paid_at").toString(); !paidAt.isEmpty())
        rows.append(QVariantMap{{"label", pickText("支付时间", "支付時間", "Paid At")},
                                {"value", paymentTimeLabel(paidAt)}});
    rows.append(QVariantMap{{"label", pickText("当前状态", "目前狀態", "Current Status")},
                            {"value", title(status())}});
    return rows;
}

Task<> PaymentResultPageState::load(bool initial)
{
    // Returns before any request is made or timer started, since there is no order to ask about.
    if (outTradeNo().isEmpty()) {
        loading_ = false;
        error_ = pickText("缺少订单号，请返回钱包查看交易记录", "缺少訂單號，請返回錢包查看交易記錄",
                          "Missing order number. Please return to Wallet and check transaction history.");
        co_return emit changed();
    }
    // Polling passes false, so the page keeps its present content until the reply is in instead of
    // showing the loading state every three seconds.
    if (initial) {
        loading_ = true;
        error_.reset();
        emit changed();
    }
    const auto response = co_await walletServiceProvider().getOnlinePayOrder(outTradeNo());
    loading_ = false;
    // A failed query keeps order_ and leaves both timers as they are. A running poll asks again at
    // its next tick; if none is running, refresh() does.
    if (!response.isSuccess() || !response.data.isObject()) {
        error_ = localizeServerMessage(response.message,
                                       {"订单查询失败", "訂單查詢失敗", "Failed to query order"});
        co_return emit changed();
    }
    error_.reset();
    order_ = response.data.object();
    emit changed();
    if (paid()) {
        poll_.stop();
        // refresh() can bring a second "paid" reply during the countdown; without this test it
        // would start again from 3.
        if (!redirect_.isActive()) {
            countdown_ = 3;
            emit changed();
            // From 3, the first tick shows 2, the second shows 1, and the third stops the timer
            // and opens the transactions.
            redirect_.every(1s, [this] {
                if (countdown_ > 1) {
                    --countdown_;
                    return emit changed();
                }
                redirect_.stop();
                openLedger();
            });
        }
        // Awaited last, so a slow wallet request can't hold up the countdown.
        co_await walletNotifierProvider().loadWallet(true);
        co_return;
    }
    // Any status but "paid" cancels a countdown and keeps polling, "failed" and "closed" included,
    // so a later change to "paid" is still noticed.
    redirect_.stop();
    countdown_ = 3;
    // A poll tick arrives here with the timer already running, and the test leaves its rhythm
    // alone.
    if (!poll_.isActive())
        poll_.every(3s, [this] { load(false); });
}

void PaymentResultPageState::openLedger()
{
    router().go("/wallet/transactions");
}

void PaymentResultPageState::backToWallet()
{
    router().go("/wallet");
}

} // namespace jorvex
