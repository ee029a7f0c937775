/*
 * Carries out the payment data that a server sent for an online top-up. launchOnlinePayPayload()
 * reads every key it needs and then follows a single path: a cashier page in the browser, else a
 * code in a dialog, else app-payment data to copy. A cashier page has to pass cashierAddress()
 * before it is opened. The dialogs are awaited, so the question about the payment follows them;
 * after a cashier page it comes as soon as the browser was asked to open. The caller's onPaid runs
 * only for the answer "paid".
 */
#include "features/wallet/OnlinePay.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHostAddress>
#include <QJsonDocument>

#include <stdexcept>

namespace jorvex {
namespace {

bool isLoopback(const QString& host)
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void copy(const QString& text, const QString& done)
{
    QGuiApplication::clipboard()->setText(text);
    AppSnackBar::plain(done);
}

Task<> showCode(QString code)
{
    // A choice ends the dialog, so after "copy" the loop shows it again and the code can still be
    // scanned. Any other result, a closed dialog included, ends the loop.
    for (;;) {
        const auto chosen =
            co_await appRouterProvider().show(dialogPage("Jorvex.Wallet/ScanToPayDialog", {{"code", code}}));
        if (chosen.toString() != "copy")
            co_return;
        copy(code, pickText("已复制码内容", "已複製付款碼內容", "Code content copied"));
    }
}

Task<> showAppPayment(QString orderString, QJsonObject wechatApp, bool hasWechatApp)
{
    QString notice;
    // With both kinds of data the notice speaks of Alipay only, but the two tests below still
    // offer a copy button for each.
    if (!orderString.isEmpty())
        notice = pickText(
            "已生成支付宝 App 支付订单串（alipay_order_string），需交由应用内集成的支付宝支付 SDK 调起支付宝客户端。",
            "已生成支付寶 App 支付訂單字串（alipay_order_string），需交由應用內整合的支付寶支付 SDK 喚起支付寶客戶端。",
            "An Alipay order string (alipay_order_string) was generated. It has to be passed to an Alipay "
            "app-payment SDK integrated into the application, which opens the Alipay client.");
    else if (!hasWechatApp)
        notice = pickText("无法识别支付参数，请检查后端配置。", "無法識別支付參數，請檢查後端設定。",
                          "Unable to recognize payment parameters. Check the backend configuration.");
    else
        notice = pickText(
            "已生成微信 App 支付参数（wechat_app），需交由应用内集成的微信支付 SDK 发起支付。",
            "已生成微信 App 支付參數（wechat_app），需交由應用內整合的微信支付 SDK 發起支付。",
            "WeChat app-payment parameters (wechat_app) were generated. They have to be passed to the "
            "app-payment call of a WeChat payment SDK integrated into the application.");
    QList<MobileAction> actions;
    if (hasWechatApp && !wechatApp.isEmpty())
        actions.append(
            {.key = "wechat", .label = pickText("复制微信 JSON", "複製微信 JSON", "Copy WeChat JSON")});
    if (!orderString.isEmpty())
        actions.append(
            {.key = "alipay", .label = pickText("复制支付宝串", "複製支付寶字串", "Copy Alipay String")});
    actions.append({.key = "ok", .label = localized("noted")});
    const auto chosen =
        co_await showPrompt({.title = pickText("调起 App 支付", "喚起 App 支付", "Launch App Payment"),
                             .message = notice,
                             .actions = actions});
    if (chosen == "wechat")
        copy(QString::fromUtf8(QJsonDocument(wechatApp).toJson(QJsonDocument::Indented)),
             pickText("已复制微信 App 支付参数 JSON", "已複製微信 App 支付參數 JSON",
                      "WeChat App payment JSON copied"));
    else if (chosen == "alipay")
        copy(orderString,
             pickText("已复制支付宝 orderString", "已複製支付寶 orderString", "Alipay orderString copied"));
}

} // namespace

std::optional<QUrl> cashierAddress(const QString& text)
{
    // StrictMode makes malformed text invalid, where the default mode would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A user part is refused because the text before the "@" can be mistaken for the host.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    if (url.scheme() == "https" || (url.scheme() == "http" && isLoopback(url.host())))
        return url;
    return std::nullopt;
}

// The parameters are taken by value because the coroutine outlives the call: it still needs them
// after each dialog.
Task<> launchOnlinePayPayload(QJsonObject data, std::function<Task<>()> onPaid)
{
    const Json payload(data);
    const auto text = [&](const char* key) { return payload[key].string(); };
    const auto wechatPage = text("wechat_h5_url");
    const auto alipayPage = text("alipay_pay_url");
    const auto code = text("wechat_code_url").isEmpty() ? text("alipay_qr_code") : text("wechat_code_url");
    const auto orderString = text("alipay_order_string");
    // A missing or null key is fine. Any other type throws here, before a browser or dialog has
    // opened.
    if (!payload["wechat_app"].isNull() && !payload["wechat_app"].isObject())
        throw JsonError("wechat_app is no object");
    const auto wechatApp = payload["wechat_app"].isObject() ? payload["wechat_app"].object() : QJsonObject();
    const auto outTradeNo = text("out_trade_no");

    // When several kinds are present, a page wins over a code and a code over app data; WeChat's
    // page or code wins over Alipay's.
    if (const auto page = wechatPage.isEmpty() ? alipayPage : wechatPage; !page.isEmpty()) {
        const auto address = cashierAddress(page);
        if (!address)
            throw std::runtime_error("a cashier that may not be opened");
        QDesktopServices::openUrl(*address);
    } else if (!code.isEmpty()) {
        co_await showCode(code);
    } else {
        co_await showAppPayment(orderString, wechatApp, payload["wechat_app"].isObject());
    }
    // Without an order number the user isn't asked, and onPaid doesn't run.
    if (outTradeNo.isEmpty())
        co_return;
    const auto answer = co_await showPrompt(
        {.title = localized("payment_result"),
         .message = pickText(
             "支付完成后请点击「我已完成支付」刷新余额。若未及时到账请稍后在钱包流水查看。",
             "支付完成後請點擊「我已完成支付」刷新餘額。若未及時到帳請稍後在錢包流水查看。",
             "After payment, tap \"I Have Completed Payment\" to refresh your balance. If it does not "
             "arrive in time, check wallet transactions later."),
         .actions = {{.key = "later", .label = localized("later")},
                     {.key = "paid",
                      .label = pickText("我已完成支付", "我已完成支付", "I Have Completed Payment")}},
         .dismissible = false});
    if (answer == "paid")
        co_await onPaid();
}

} // namespace jorvex
