#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Wallets.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimeZone>

#include <cmath>

namespace jorvex::devserver {
namespace {

constexpr qint64 largestAmount = 9'999'999'999;

Wallets& wallets(Request& request)
{
    settleExpired(request.backend);
    return request.backend.state<Wallets>();
}

QJsonValue yuan(qint64 cents)
{
    return double(cents) / 100;
}

/// An amount as a person reads it, such as ¥12.50.
QString yuanText(qint64 cents)
{
    return QString("¥%1").arg(double(cents) / 100, 0, 'f', 2);
}

/// A positive amount of whole cents; anything else is refused before money moves.
qint64 amountOf(const QJsonValue& value)
{
    require(value.isDouble(), {400, "请输入有效金额"});
    const auto number = value.toDouble();
    const auto cents = std::llround(number * 100);
    require(std::isfinite(number) && std::abs(number * 100 - double(cents)) < 1e-6, {400, "请输入有效金额"});
    require(cents > 0 && cents <= largestAmount, {400, "请输入有效金额"});
    return cents;
}

QString pinDigest(const QString& pin, const QString& salt)
{
    return QCryptographicHash::hash((salt + ':' + pin).toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool isPinShape(const QString& pin)
{
    static const QRegularExpression digits("^[0-9]{6}$");
    return digits.match(pin).hasMatch();
}

/// The checks every debit passes before it moves money: the switches, the lock and the PIN.
} // namespace

WalletAccount& payer(Request& request)
{
    auto& all = wallets(request);
    require(all.switches.writesEnabled, {403, "钱包交易暂未开放"});
    auto& wallet = all.of(request.userId());
    require(!wallet.locked, {403, "钱包已锁定"});
    const auto pin = request.text("pay_password");
    require(isPinShape(pin), {400, "请输入6位数字密码"});
    require(wallet.hasPin(), {422, "未设置支付密码"});
    require(pinDigest(pin, wallet.pinSalt) == wallet.pinHash, {403, "支付密码错误"});
    return wallet;
}

namespace {

/// Everything of a debit's body that decides what it does; the PIN may differ between tries.
QString digestOf(const QJsonObject& body)
{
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
    auto& taken = request.backend.state<Wallets>().debits[request.userId()];
    if (const auto earlier = taken.constFind(requestId); earlier != taken.cend()) {
        require(earlier->digest == digest, {409, "请求编号已用于另一笔支付"});
        return earlier->answer;
    }
    const auto answer = take();
    taken.insert(requestId, {digest, answer, now()});
    return answer;
}

namespace {

QJsonObject userFields(Backend& backend, const QString& userId, const QString& prefix)
{
    const auto* user = backend.accounts().findUser(userId);
    return {{prefix + "_id", userId},
            {prefix + "_name", user ? user->nickname : QString()},
            {prefix + "_avatar", user ? orNull(user->avatar) : QJsonValue()}};
}

QJsonObject redPacketJson(Backend& backend, const RedPacket& packet, const QString& viewerId)
{
    const auto* claim = findIf(packet.claims, [&](const Claim& each) { return each.userId == viewerId; });
    auto json = userFields(backend, packet.senderId, "sender");
    json["id"] = packet.id;
    json["chat_id"] = packet.chatId;
    json["type"] = packet.type;
    json["total_amount"] = yuan(packet.total);
    json["total_count"] = packet.count;
    json["remaining_amount"] = yuan(packet.remaining());
    json["remaining_count"] = packet.count - packet.claims.size();
    json["message"] = packet.message;
    json["status"] = packet.status;
    json["is_claimed"] = claim != nullptr;
    json["claimed_amount"] = claim ? yuan(claim->amount) : QJsonValue();
    json["expired_at"] = wireTime(packet.expiresAt);
    json["created_at"] = wireTime(packet.createdAt);
    QJsonArray claims;
    for (const auto& each : packet.claims) {
        const auto* user = backend.accounts().findUser(each.userId);
        claims.append(QJsonObject{{"user_id", each.userId},
                                  {"nickname", user ? user->nickname : QString()},
                                  {"avatar", user ? orNull(user->avatar) : QJsonValue()},
                                  {"amount", yuan(each.amount)},
                                  {"claimed_at", wireTime(each.at)}});
    }
    json["claims"] = claims;
    return json;
}

QJsonObject transferJson(Backend& backend, const Transfer& transfer)
{
    return merged(merged(userFields(backend, transfer.senderId, "sender"),
                         userFields(backend, transfer.receiverId, "receiver")),
                  {{"id", transfer.id},
                   {"chat_id", transfer.chatId},
                   {"amount", yuan(transfer.amount)},
                   {"remark", orNull(transfer.remark)},
                   {"status", transfer.status},
                   {"expired_at", wireTime(transfer.expiresAt)},
                   {"created_at", wireTime(transfer.createdAt)}});
}

/// Splits a total into shares of at least one cent: equal ones, the odd cents to the first, or random ones.
QList<qint64> split(qint64 total, qint64 count, bool lucky)
{
    QList<qint64> shares(count, 1);
    auto left = total - count;
    if (!lucky) {
        for (qsizetype index = 0; index < count; ++index)
            shares[index] += left / count + (index < left % count ? 1 : 0);
        return shares;
    }
    for (qsizetype index = 0; index + 1 < count && left > 0; ++index) {
        // At most twice the mean of what is left, as a drawn packet usually is.
        const auto cap = std::min(left, 2 * left / (count - index));
        const auto extra = qint64(QRandomGenerator::global()->bounded(quint64(cap) + 1));
        shares[index] += extra;
        left -= extra;
    }
    shares[count - 1] += left;
    return shares;
}

/// Posts the card of what the requester just paid into the chat, and tells the requester's devices that the
/// balance moved.
void postPaidCard(Request& request, Chat& chat, int type, const QJsonObject& record)
{
    postMessage(
        request.backend, chat,
        {.senderId = request.userId(),
         .type = type,
         .content = {{"text", QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))}}});
    request.backend.push(request.userId(), "wallet_balance_changed");
}

Response wallet(Request& request)
{
    const auto& account = wallets(request).of(request.userId());
    return QJsonObject{{"id", account.id},
                       {"balance", yuan(account.balance)},
                       {"frozen_balance", 0},
                       {"has_pay_password", account.hasPin()},
                       {"is_locked", account.locked}};
}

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
    const QTimeZone china(8 * 3600);
    QJsonArray rows;
    qint64 income = 0, expense = 0;
    for (const auto& entry : wallets(request).entriesOf(request.userId())) {
        if (!month.isEmpty() && entry.createdAt.toTimeZone(china).toString("yyyy-MM") != month)
            continue;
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
    if (account.hasPin()) {
        const auto old = request.text("old_password");
        require(isPinShape(old) && pinDigest(old, account.pinSalt) == account.pinHash, {403, "旧密码错误"});
    }
    account.pinSalt = newSecret();
    account.pinHash = pinDigest(pin, account.pinSalt);
    return Response::envelope(0, "支付密码设置成功");
}

Response verifyPin(Request& request)
{
    const auto& account = wallets(request).of(request.userId());
    const auto pin = request.text("password");
    require(isPinShape(pin), {400, "请输入6位数字密码"});
    require(account.hasPin(), {422, "未设置支付密码"});
    return QJsonObject{{"valid", pinDigest(pin, account.pinSalt) == account.pinHash}};
}

Response sendRedPacket(Request& request)
{
    auto& chat = request.chat();
    request.member();
    return onceByRequestId(request, [&] {
        auto& account = payer(request);
        const auto total = amountOf(request.json()["total_amount"]);
        const auto count = request.integer("total_count", 1);
        const auto type = request.text("type", "normal");
        require(type == "normal" || type == "lucky", {400, "红包类型无效"});
        require(count >= 1 && count <= 100, {400, "红包个数无效"});
        require(chat.kind != ChatKind::direct || count == 1, {400, "红包个数无效"});
        require(total >= count, {400, "单个红包金额不能少于0.01元"});
        require(request.text("message").size() <= 40, {400, "祝福语过长"});
        require(account.balance >= total, {422, "余额不足"});

        auto& all = request.backend.state<Wallets>();
        RedPacket packet{.id = newId(),
                         .senderId = request.userId(),
                         .chatId = chat.uuid,
                         .type = type,
                         .message = request.text("message"),
                         .total = total,
                         .count = count,
                         .shares = split(total, count, type == "lucky" && chat.kind != ChatKind::direct),
                         .createdAt = now(),
                         .expiresAt = now().addSecs(walletItemLifetimeSeconds)};
        all.book(request.userId(), "red_packet_send", -total, packet.message, packet.id);
        all.redPackets.insert(packet.id, packet);
        const auto json = redPacketJson(request.backend, packet, request.userId());
        postPaidCard(request, chat, messageType::redPacket, json);
        return json;
    });
}

RedPacket& packetOf(Request& request)
{
    auto& all = wallets(request);
    auto found = all.redPackets.find(request.param("id"));
    require(found != all.redPackets.end(), {404, "红包不存在"});
    require(request.backend.chats().chat(found->chatId).findMember(request.userId()), {403, "没有权限"});
    return *found;
}

Response redPacket(Request& request)
{
    return redPacketJson(request.backend, packetOf(request), request.userId());
}

Response claimRedPacket(Request& request)
{
    auto& packet = packetOf(request);
    auto& chat = request.backend.chats().chat(packet.chatId);
    require(chat.kind != ChatKind::direct || packet.senderId != request.userId(),
            {403, "不能领取自己发的红包"});
    const auto* earlier =
        findIf(packet.claims, [&](const Claim& claim) { return claim.userId == request.userId(); });
    require(!earlier, {400, "已经领取过该红包"});
    require(packet.status != "expired", {400, "红包已过期"});
    require(packet.status == "active" && !packet.shares.isEmpty(), {400, "红包已被领完"});

    const auto amount = packet.shares.takeFirst();
    packet.claims.append({request.userId(), amount, now()});
    if (packet.shares.isEmpty())
        packet.status = "finished";
    request.backend.state<Wallets>().book(request.userId(), "red_packet_receive", amount, packet.message,
                                          packet.id, packet.senderId);
    const auto name = nameInChat(request.backend, chat, request.userId());
    postSystemMessage(request.backend, chat, request.userId(), name + " 领取了红包");
    request.backend.push(packet.senderId, "red_packet_claimed", {{"red_packet_id", packet.id}});
    request.backend.push(request.userId(), "wallet_balance_changed");
    return QJsonObject{{"amount", yuan(amount)},
                       {"red_packet", redPacketJson(request.backend, packet, request.userId())}};
}

Response sendTransfer(Request& request)
{
    auto& chat = request.chat();
    request.member();
    return onceByRequestId(request, [&] {
        auto& account = payer(request);
        const auto amount = amountOf(request.json()["amount"]);
        const auto receiverId = request.requiredText("receiver_id");
        require(chat.kind == ChatKind::direct && !chat.isSelf() &&
                    chat.peerOf(request.userId()) == receiverId,
                {403, "只能转账给聊天对象"});
        require(request.text("remark").size() <= 50, {400, "转账说明过长"});
        require(account.balance >= amount, {422, "余额不足"});

        auto& all = request.backend.state<Wallets>();
        Transfer transfer{.id = newId(),
                          .senderId = request.userId(),
                          .receiverId = receiverId,
                          .chatId = chat.uuid,
                          .amount = amount,
                          .remark = request.text("remark"),
                          .createdAt = now(),
                          .expiresAt = now().addSecs(walletItemLifetimeSeconds)};
        all.book(request.userId(), "transfer_out", -amount, transfer.remark, transfer.id, receiverId);
        all.transfers.insert(transfer.id, transfer);
        const auto json = transferJson(request.backend, transfer);
        postPaidCard(request, chat, messageType::transfer, json);
        return json;
    });
}

Transfer& transferOf(Request& request)
{
    auto& all = wallets(request);
    auto found = all.transfers.find(request.param("id"));
    require(found != all.transfers.end(), {404, "转账不存在"});
    require(found->senderId == request.userId() || found->receiverId == request.userId(), {403, "没有权限"});
    return *found;
}

Response transfer(Request& request)
{
    return transferJson(request.backend, transferOf(request));
}

/// The receiver takes the money, or sends it back; either happens once.
Response settleTransfer(Request& request, bool accept)
{
    auto& transfer = transferOf(request);
    require(transfer.receiverId == request.userId(), {403, "只有收款人可以操作"});
    require(transfer.status != "expired", {400, "转账已过期"});
    require(transfer.status == "pending", {400, "转账已处理"});
    auto& all = request.backend.state<Wallets>();
    transfer.status = accept ? "accepted" : "rejected";
    if (accept)
        all.book(transfer.receiverId, "transfer_in", transfer.amount, transfer.remark, transfer.id,
                 transfer.senderId);
    else
        all.book(transfer.senderId, "refund", transfer.amount, {}, transfer.id, transfer.receiverId);
    auto& chat = request.backend.chats().chat(transfer.chatId);
    const auto name = nameInChat(request.backend, chat, request.userId());
    postSystemMessage(request.backend, chat, request.userId(), name + (accept ? " 已收款" : " 已退款"));
    request.backend.push(transfer.senderId, accept ? "transfer_accepted" : "transfer_rejected",
                         {{"transfer_id", transfer.id}});
    request.backend.push(accept ? transfer.receiverId : transfer.senderId, "wallet_balance_changed");
    return Response::envelope(0, accept ? "收款成功" : "已退还");
}

Response debitStatus(Request& request)
{
    const auto requestId = request.param("requestId");
    const bool taken = wallets(request).debits.value(request.userId()).contains(requestId);
    return QJsonObject{{"request_id", requestId}, {"status", taken ? "debited" : "not_found"}};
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
};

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
    const auto method = methodIn(rechargeMethods, id);
    return method ? (*method)["name"].toString() : QString();
}

Response rechargeOrder(Request& request)
{
    auto& all = wallets(request);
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
    emit request.backend.cashierWaiting(
        QString("top-up order %1 of %2 (approve or reject)").arg(order.id).arg(request.user().username),
        "/cashier/review/" + order.reviewKey);
    return QJsonObject{{"id", order.id}, {"status", order.status}, {"amount", yuan(order.amount)}};
}

Response rechargeOrders(Request& request)
{
    QJsonArray list;
    const auto& orders = wallets(request).rechargeOrders;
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
    require(channel == "wechat" || channel == "alipay", {400, "支付方式无效"});
    const OnlineOrder order{.outTradeNo = newSecret(),
                            .userId = request.userId(),
                            .channel = channel,
                            .amount = amountOf(request.json()["amount"]),
                            .createdAt = now()};
    all.onlineOrders.insert(order.outTradeNo, order);
    const auto path = "/cashier/pay/" + order.outTradeNo;
    emit request.backend.cashierWaiting(
        QString("%1's order of %2").arg(request.user().username, yuanText(order.amount)), path);
    const auto address = "https://" + QString::fromUtf8(request.header("host")) + path;
    return QJsonObject{{"out_trade_no", order.outTradeNo},
                       {channel == "wechat" ? "wechat_h5_url" : "alipay_pay_url", address}};
}

Response onlineOrder(Request& request)
{
    const auto order = wallets(request).onlineOrders.value(request.param("no"));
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
    auto order = all.onlineOrders.find(key);
    if (order == all.onlineOrders.end())
        return unknownOrderPage();
    const auto amount = yuanText(order->amount);
    if (request.param("action") == "confirm" && order->status == "pending") {
        order->status = "paid";
        order->paidAt = now();
        all.book(order->userId, "recharge", order->amount, {}, order->outTradeNo);
        request.backend.push(order->userId, "wallet_balance_changed");
    }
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
    if (!order || key.isEmpty())
        return unknownOrderPage();
    const auto action = request.param("action");
    if (order->status == "pending" && (action == "approve" || action == "reject")) {
        order->status = action == "approve" ? "approved" : "rejected";
        if (action == "approve")
            all.book(order->userId, "recharge", order->amount, methodName(order->methodId),
                     QString::number(order->id));
        else
            order->remark = "未收到款项";
        request.backend.push(order->userId, "wallet_balance_changed");
    }
    const auto amount = yuanText(order->amount);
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
        require(method && (*method)["status"].toInt() == 1, {400, "提现方式不存在"});
        const auto amount = amountOf(request.json()["amount"]);
        require(amount >= std::llround((*method)["min_amount"].toDouble() * 100) &&
                    amount <= std::llround((*method)["max_amount"].toDouble(50000) * 100),
                {400, "提现金额超出限额"});
        const auto form = QJsonDocument::fromJson(request.text("form_data").toUtf8());
        require(form.isObject(), {400, "收款信息无效"});
        for (const auto& each : QJsonDocument::fromJson((*method)["fields"].toString().toUtf8()).array()) {
            const auto field = each.toObject();
            if (field["required"].toBool(true))
                require(!form[field["key"].toString()].toString().isEmpty(), {400, "请填写收款信息"});
        }
        require(account.balance >= amount, {422, "余额不足"});
        auto& all = request.backend.state<Wallets>();
        const Withdrawal withdrawal{++all.lastId, request.userId(), (*method)["id"].toInteger(),
                                    amount,       form.object(),    "pending",
                                    now()};
        all.withdrawals.append(withdrawal);
        all.book(request.userId(), "withdraw", -amount, (*method)["name"].toString(),
                 QString::number(withdrawal.id));
        request.backend.push(request.userId(), "wallet_balance_changed");
        return QJsonObject{{"id", withdrawal.id}, {"status", withdrawal.status}, {"amount", yuan(amount)}};
    });
}

} // namespace

void addWalletEndpoints(Routes& routes)
{
    routes.get("/wallet", wallet);
    routes.get("/wallet/settings", settings);
    routes.get("/wallet/transactions", transactions);
    routes.post("/wallet/v2/pay-password", setPin);
    routes.post("/wallet/verify-password", verifyPin);

    routes.post("/wallet/v2/red-packet/send", sendRedPacket);
    routes.get("/wallet/red-packet/:id", redPacket);
    routes.post("/wallet/v2/red-packet/:id/claim", claimRedPacket);
    routes.post("/wallet/v2/transfer/send", sendTransfer);
    routes.get("/wallet/transfer/:id", transfer);
    routes.post("/wallet/v2/transfer/:id/accept",
                [](Request& request) { return settleTransfer(request, true); });
    routes.post("/wallet/v2/transfer/:id/reject",
                [](Request& request) { return settleTransfer(request, false); });
    routes.get("/wallet/v2/debits/:requestId", debitStatus);

    routes.get("/wallet/recharge-methods", [](Request&) { return Response(rechargeMethods); });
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
    routes.getAtRoot("/cashier/pay/:key", cashierPage, Access::anyone);
    routes.getAtRoot("/cashier/pay/:key/:action", cashierPage, Access::anyone);
    routes.getAtRoot("/cashier/review/:key", reviewPage, Access::anyone);
    routes.getAtRoot("/cashier/review/:key/:action", reviewPage, Access::anyone);

    routes.get("/wallet/withdraw/methods", [](Request&) { return Response(withdrawMethods); });
    routes.post("/wallet/v2/withdraw", withdraw);

    routes.demo([](Backend& backend) {
        for (const auto* name : {"alice", "bob", "carol"})
            fundWallet(backend, backend.accounts().named(name).uuid, 100'00);
    });
}

} // namespace jorvex::devserver
