/*
 * Takes money into and out of wallets without a real payment service. A top-up paid by hand waits
 * as an order until someone opens its review page and decides; an online order waits until its
 * cashier page confirms it. Both pages are found by a secret key in their path, which is announced
 * through cashierWaiting. The balance is booked when an order is approved or paid, but for a
 * withdrawal at the moment of the request. Amounts are handled in cents, while the limits in the
 * method tables are in yuan.
 */
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Wallets.h"

#include <QJsonDocument>

#include <cmath>

namespace jorvex::devserver {
namespace {

/// An amount as a person reads it, such as ¥12.50.
QString yuanText(qint64 cents)
{
    // The floating-point value is used for this text alone; bookings keep whole cents. 5 cents
    // reads ¥0.05.
    return QString("¥%1").arg(double(cents) / 100, 0, 'f', 2);
}

// Top-ups.

const QJsonArray rechargeMethods{
    QJsonObject{
        {"id", 1},
        {"name", "银行转账"},
        {"type", "bank"},
        {"account_info", R"({"bank":"招商银行","account":"6225 8800 1234 5678","name":"示例科技有限公司"})"},
        {"min_amount", 10},
        {"max_amount", 50000},
        {"remark", "转账时请备注您的手机号"},
        {"status", 1}},
    QJsonObject{{"id", 2},
                {"name", "USDT"},
                {"type", "crypto"},
                {"account_info", R"({"address":"TXYZdemo0000000000000000000000000","network":"TRC20"})"},
                {"min_amount", 50},
                {"status", 1}},
    QJsonObject{{"id", 3},
                {"name", "收款码"},
                {"type", "qrcode"},
                {"min_amount", 10},
                {"remark", "扫码付款后请上传付款截图"},
                {"status", 1}},
};

/// A method's note to the payer: the service's own word, and so in the payer's language.
QString remarkFor(const Request& request, const QString& type)
{
    // Every type other than "bank" gets the note about the screenshot, so a new method with a note
    // of its own needs a branch here.
    if (type == "bank")
        return request.pick("转账时请备注您的手机号", "轉帳時請備註您的手機號碼",
                            "Put your phone number in the transfer's note");
    return request.pick("扫码付款后请上传付款截图", "掃碼付款後請上傳付款截圖",
                        "After paying, upload a screenshot of the payment");
}

/// The methods as a client sees them, the receiving code with its picture.
QJsonArray rechargeMethodsFor(Request& request)
{
    auto& all = wallets(request);
    // The picture is made at the first request and its address kept in the wallets' state, so
    // later requests reuse it.
    if (all.receivingCode.isEmpty())
        all.receivingCode = storeDemoReceivingCode(request.backend);
    QJsonArray methods;
    for (const auto& each : rechargeMethods) {
        // A copy: the picture and the translated note never reach the shared table.
        auto method = each.toObject();
        if (method["type"] == "qrcode")
            method["qrcode_url"] = all.receivingCode;
        // The table's note only decides whether a method has one; its wording is replaced by the
        // payer's language. The USDT method has none and stays without.
        if (method.contains("remark"))
            method["remark"] = remarkFor(request, method["type"].toString());
        methods.append(method);
    }
    return methods;
}

/// The method of a list of top-up or withdrawal methods that has the id.
std::optional<QJsonObject> methodIn(const QJsonArray& methods, qint64 id)
{
    for (const auto& each : methods) {
        if (each.toObject()["id"].toInteger() == id)
            return each.toObject();
    }
    return std::nullopt;
}

QString methodName(qint64 id)
{
    // An unknown id gives an empty name, which rechargeOrder uses as its test that the method
    // exists.
    const auto method = methodIn(rechargeMethods, id);
    return method ? (*method)["name"].toString() : QString();
}

Response rechargeOrder(Request& request)
{
    auto& all = wallets(request);
    // Checked before the order takes a number, so an unknown method leaves the counter and the
    // list unchanged.
    require(!methodName(request.integer("method_id")).isEmpty(), {400, "充值方式不存在"});
    RechargeOrder order{.id = ++all.lastId,
                        .userId = request.userId(),
                        .methodId = request.integer("method_id"),
                        .amount = amountOf(request.json()["amount"]),
                        .proofImage = request.text("proof_image"),
                        .remark = request.text("remark"),
                        .reviewKey = newSecret(),
                        .createdAt = now()};
    all.rechargeOrders.append(order);
    // The review page asks for no session, so this path, with the order's key in it, is how a
    // person reaches the order. The reply to the payer leaves the key out.
    emit request.backend.cashierWaiting(
        QString("top-up order %1 of %2 (approve or reject)").arg(order.id).arg(request.user().username),
        "/cashier/review/" + order.reviewKey);
    return QJsonObject{{"id", order.id}, {"status", order.status}, {"amount", yuan(order.amount)}};
}

Response rechargeOrders(Request& request)
{
    QJsonArray list;
    const auto& orders = wallets(request).rechargeOrders;
    // Orders of all users share one list in order of creation; walking it backwards and skipping
    // other users' gives the caller's own, latest first.
    for (auto order = orders.crbegin(); order != orders.crend(); ++order) {
        if (order->userId != request.userId())
            continue;
        list.append(QJsonObject{{"id", order->id},
                                {"status", order->status},
                                {"amount", yuan(order->amount)},
                                {"method_name", methodName(order->methodId)},
                                {"remark", orNull(order->remark)},
                                {"created_at", wireTime(order->createdAt)}});
    }
    return list;
}

Response createOnlinePay(Request& request)
{
    auto& all = wallets(request);
    const auto channel = request.requiredText("channel");
    // The channel is limited to these two values, and the choice of the reply's address field
    // below relies on it: whatever is not "wechat" is answered as Alipay.
    require(channel == "wechat" || channel == "alipay", {400, "支付方式无效"});
    const OnlineOrder order{.outTradeNo = newSecret(),
                            .userId = request.userId(),
                            .channel = channel,
                            .amount = amountOf(request.json()["amount"]),
                            .createdAt = now()};
    // The secret number is both the key in the map and the last part of the cashier's path, so
    // cashierPage can look the order up directly.
    all.onlineOrders.insert(order.outTradeNo, order);
    const auto path = "/cashier/pay/" + order.outTradeNo;
    emit request.backend.cashierWaiting(
        QString("%1's order of %2").arg(request.user().username, yuanText(order.amount)), path);
    // The address uses the host that the client itself reached, so the page opens on the same
    // server under the same name and port.
    const auto address = "https://" + QString::fromUtf8(request.header("host")) + path;
    return QJsonObject{{"out_trade_no", order.outTradeNo},
                       {channel == "wechat" ? "wechat_h5_url" : "alipay_pay_url", address}};
}

Response onlineOrder(Request& request)
{
    const auto order = wallets(request).onlineOrders.value(request.param("no"));
    // For an unknown number value() returns a default order, which the test for an empty number
    // catches. Another user's order gets the same 404, so the reply doesn't reveal that it exists.
    require(order.userId == request.userId() && !order.outTradeNo.isEmpty(), {404, "订单不存在"});
    return QJsonObject{{"out_trade_no", order.outTradeNo},
                       {"status", order.status},
                       {"channel", order.channel},
                       {"amount", yuan(order.amount)},
                       {"created_at", wireTime(order.createdAt)},
                       {"paid_at", order.paidAt.isValid() ? wireTime(order.paidAt) : QJsonValue("")}};
}

/// A page of the stand-in cashier. The title is escaped here; the body is markup, with anything that came
/// from a request already escaped.
Response htmlPage(int status, const QString& title, const QString& body)
{
    // Both arguments go into one arg() call, which fills the markers in a single pass: a "%1"
    // inside the title or body stays as it is. The title appears twice, in the head and as the
    // heading.
    const auto page =
        QString("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                "<style>body{font-family:sans-serif;max-width:420px;margin:48px auto;text-align:center}"
                "a.button{display:inline-block;margin:8px;padding:10px 24px;border-radius:6px;"
                "background:#07c160;color:#fff;text-decoration:none}a.reject{background:#e5484d}</style>"
                "</head><body><h1>%1</h1>%2</body></html>")
            .arg(title.toHtmlEscaped(), body);
    return Response::raw(status, page.toUtf8(), "text/html");
}

Response unknownOrderPage()
{
    return htmlPage(404, "Unknown order", "<p>This order does not exist.</p>");
}

/// The stand-in cashier, for a person with a browser: it shows the order, and pays it in one step.
Response cashierPage(Request& request)
{
    auto& all = wallets(request);
    const auto key = request.param("key");
    // The iterator points at the stored order, so the changes below last beyond this request.
    auto order = all.onlineOrders.find(key);
    if (order == all.onlineOrders.end())
        return unknownOrderPage();
    const auto amount = yuanText(order->amount);
    // Only a pending order is paid. Reloading the confirm page finds it "paid", skips the booking
    // and shows the same result, so the amount is credited once.
    if (request.param("action") == "confirm" && order->status == "pending") {
        order->status = "paid";
        order->paidAt = now();
        // A positive amount adds to the balance; the order's number goes along as the reference of
        // the booking.
        all.book(order->userId, "recharge", order->amount, {}, order->outTradeNo);
        request.backend.push(order->userId, "wallet_balance_changed");
    }
    // Reached both right after the payment and on any later visit, with or without the action in
    // the path.
    if (order->status == "paid")
        return htmlPage(200, "Paid", "<p>" + amount + " has been paid. You may close this page.</p>");
    return htmlPage(200, "Stand-in cashier",
                    "<p>Order of " + amount + " by " + order->channel +
                        ".</p><a class=\"button\" href=\"/cashier/pay/" + key + "/confirm\">Pay " + amount +
                        "</a>");
}

/// Where someone approves or rejects a top-up paid by hand.
Response reviewPage(Request& request)
{
    auto& all = wallets(request);
    const auto key = request.param("key");
    auto* order = findBy(all.rechargeOrders, &RechargeOrder::reviewKey, key);
    // Either case gets the page that an unknown online order gets.
    if (!order || key.isEmpty())
        return unknownOrderPage();
    const auto action = request.param("action");
    // A decision is final: once the order has left "pending", following either link again changes
    // nothing and shows the outcome. An action other than these two leaves the order waiting and
    // shows the choice again.
    if (order->status == "pending" && (action == "approve" || action == "reject")) {
        order->status = action == "approve" ? "approved" : "rejected";
        // Approval alone books money. A rejection replaces the payer's own remark with the reason,
        // which the payer then sees in the list of top-up orders.
        if (action == "approve")
            all.book(order->userId, "recharge", order->amount, methodName(order->methodId),
                     QString::number(order->id));
        else
            order->remark = "未收到款项";
        request.backend.push(order->userId, "wallet_balance_changed");
    }
    const auto amount = yuanText(order->amount);
    // The status doubles as the title, giving "Order approved" or "Order rejected".
    if (order->status != "pending")
        return htmlPage(200, "Order " + order->status, "<p>" + amount + "</p>");
    const auto base = "/cashier/review/" + key;
    return htmlPage(200, "Top-up order",
                    "<p>" + amount + " by " + methodName(order->methodId).toHtmlEscaped() +
                        "</p><a class=\"button\" href=\"" + base +
                        "/approve\">Approve</a><a class=\"button reject\" href=\"" + base +
                        "/reject\">Reject</a>");
}

// Withdrawals.

const QJsonArray withdrawMethods{
    QJsonObject{{"id", 1},
                {"name", "支付宝"},
                {"icon", "alipay"},
                {"fields", R"([{"key":"account","label":"支付宝账号","hint":"手机号或邮箱"},)"
                           R"({"key":"name","label":"真实姓名"}])"},
                {"min_amount", 10},
                {"max_amount", 5000},
                {"fee", 0.5},
                {"status", 1},
                {"sort", 1}},
    QJsonObject{
        {"id", 2},
        {"name", "银行卡"},
        {"icon", "bank"},
        {"fields",
         R"([{"key":"bank_name","label":"开户银行","type":"select","options":["招商银行","工商银行","建设银行"]},)"
         R"({"key":"bank_card","label":"银行卡号","type":"bankCard","regex":"^[0-9]{12,19}$"},)"
         R"({"key":"name","label":"持卡人姓名"},{"key":"phone","label":"预留手机号","type":"phone","required":false}])"},
        {"min_amount", 100},
        {"fee", 0},
        {"status", 1},
        {"sort", 2}},
    QJsonObject{{"id", 3}, {"name", "USDT"}, {"icon", "usdt"}, {"fields", "[]"}, {"status", 0}, {"sort", 3}},
};

Response withdraw(Request& request)
{
    return onceByRequestId(request, [&] {
        auto& account = payer(request);
        const auto method = methodIn(withdrawMethods, request.integer("method_id"));
        // A method with status 0 is still listed for clients, but withdrawing through it is
        // refused as if it didn't exist.
        require(method && (*method)["status"].toInt() == 1, {400, "提现方式不存在"});
        const auto amount = amountOf(request.json()["amount"]);
        // The table's limits are in yuan and the amount in cents, so they are multiplied by 100
        // and rounded. The first method allows 1,000 to 500,000 cents. The bank card names no
        // maximum and falls back to 50,000 yuan, or 5,000,000 cents. Both ends are allowed.
        require(amount >= std::llround((*method)["min_amount"].toDouble() * 100) &&
                    amount <= std::llround((*method)["max_amount"].toDouble(50000) * 100),
                {400, "提现金额超出限额"});
        // The form arrives as JSON inside a text field. Text that doesn't parse gives a null
        // document, which fails the check just as an array does.
        const auto form = QJsonDocument::fromJson(request.text("form_data").toUtf8());
        require(form.isObject(), {400, "收款信息无效"});
        // The method describes its fields as JSON text too. A field is required unless it says
        // otherwise, so the bank card's phone may be left out while its other three may not. A
        // value that is not a string reads as empty and is refused.
        for (const auto& each : QJsonDocument::fromJson((*method)["fields"].toString().toUtf8()).array()) {
            const auto field = each.toObject();
            if (field["required"].toBool(true))
                require(!form[field["key"].toString()].toString().isEmpty(), {400, "请填写收款信息"});
        }
        // The last check before anything is stored: a refused withdrawal takes no number, adds no
        // record and books nothing. Withdrawing the whole balance is allowed.
        require(account.balance >= amount, {422, "余额不足"});
        auto& all = request.backend.state<Wallets>();
        const Withdrawal withdrawal{++all.lastId, request.userId(), (*method)["id"].toInteger(),
                                    amount,       form.object(),    "pending",
                                    now()};
        all.withdrawals.append(withdrawal);
        // The amount is booked as a negative one at once, while the withdrawal is still "pending",
        // so the same money can't be requested again. Withdrawing 100 yuan books -10,000 cents.
        all.book(request.userId(), "withdraw", -amount, (*method)["name"].toString(),
                 QString::number(withdrawal.id));
        request.backend.push(request.userId(), "wallet_balance_changed");
        return QJsonObject{{"id", withdrawal.id}, {"status", withdrawal.status}, {"amount", yuan(amount)}};
    });
}

} // namespace

void addCashierEndpoints(Routes& routes)
{
    // The lambda wraps the array in a Response, which the handlers above return themselves.
    routes.get("/wallet/recharge-methods",
               [](Request& request) { return Response(rechargeMethodsFor(request)); });
    routes.get("/wallet/online-pay/options", [](Request&) {
        return Response(QJsonObject{{"enabled", true},
                                    {"wechat_enabled", true},
                                    {"alipay_enabled", true},
                                    {"require_phone_bind", false}});
    });
    routes.post("/wallet/v2/recharge-order", rechargeOrder);
    routes.get("/wallet/recharge-orders", rechargeOrders);
    routes.post("/wallet/v2/online-pay/create", createOnlinePay);
    routes.get("/wallet/online-pay/order/:no", onlineOrder);
    // Each page has two routes to one handler: the plain path shows the order, the one with an
    // action also carries it out. They are open to anyone because a person follows them in a
    // browser, without the client's session.
    routes.getAtRoot("/cashier/pay/:key", cashierPage, Access::anyone);
    routes.getAtRoot("/cashier/pay/:key/:action", cashierPage, Access::anyone);
    routes.getAtRoot("/cashier/review/:key", reviewPage, Access::anyone);
    routes.getAtRoot("/cashier/review/:key/:action", reviewPage, Access::anyone);

    // The table goes out whole, including the method that is switched off; its status tells the
    // client so.
    routes.get("/wallet/withdraw/methods", [](Request&) { return Response(withdrawMethods); });
    routes.post("/wallet/v2/withdraw", withdraw);
}

} // namespace jorvex::devserver
