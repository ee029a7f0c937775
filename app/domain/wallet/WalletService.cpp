/*
 * Builds the requests to the wallet's server endpoints and hands each to the shared API client,
 * with a reader where the reply has a typed form. Reads take their parameters in the path, writes
 * in a JSON body. Withdrawals, red packets and transfers also carry the caller's request id and
 * PIN; isDebitConfirmed later asks about a debit by that same id. Some calls translate the reply's
 * message before returning it, while the others pass the client's response on as it is.
 */
#include "domain/wallet/WalletService.h"

#include "core/network/ServerMessages.h"
#include "core/utils/OrderedJson.h"

namespace jorvex {
namespace {

// Replaces the message alone; code, data and HTTP status stay as received, so callers can still
// judge the outcome by them.
template <class T>
ApiResponse<T> localized(ApiResponse<T> response, const FallbackTexts& fallback)
{
    response.message = walletMessage(response.message, fallback);
    return response;
}

// Takes the entries either as a bare array or under "list" in an object. A null list passes the
// check, whereas LedgerPage::fromJson insists on an array.
QList<Transaction> readTransactions(const Json& data)
{
    const auto list = data.isArray() ? data : data["list"];
    if (!list.isNull() && !list.isArray())
        throw JsonError("list is no list");
    return list.list(&Transaction::fromJson);
}

// The orders stay raw JSON objects. An item that is no object throws, which makes the whole reply
// unreadable rather than skipping that order.
QList<QJsonObject> readObjects(const Json& data)
{
    if (!data.isArray())
        throw JsonError("the orders are no list");
    QList<QJsonObject> orders;
    for (const auto& item : data.items())
        orders.append(item.object());
    return orders;
}

// Turns a reader for one record into a reader for an array of them. The reader is captured by
// value because the returned lambda outlives this call and runs when the reply arrives.
template <class Read>
auto readList(Read read)
{
    return [read](const Json& data) {
        if (!data.isArray())
            throw JsonError("no list");
        return data.list(read);
    };
}

} // namespace

const Provider<WalletService> walletServiceProvider{
    Lifetime::account, [] { return std::make_unique<WalletService>(apiClientProvider()); }};

QString walletMessage(const QString& message, const FallbackTexts& fallback)
{
    return localizeServerMessage(message, fallback);
}

LedgerPage LedgerPage::fromJson(const Json& json)
{
    json.object();
    LedgerPage page;
    page.month = json["month"].string();
    if (!json["list"].isArray())
        throw JsonError("list is no list");
    page.entries = json["list"].list(&Transaction::fromJson);
    // The total is read only when the page has entries. On an empty page it keeps its initial
    // value, and whatever the server sent there cannot make the page unreadable.
    if (!page.entries.isEmpty())
        page.total = json["total"].integer();
    // Both sums are optional, so "not given" stays distinct from an amount of zero.
    page.income = Money::optFromJson(json["income"]);
    page.expense = Money::optFromJson(json["expense"]);
    return page;
}

Task<ApiResponse<WalletInfo>> WalletService::getWallet()
{
    return api_.get("wallet", &WalletInfo::fromJson, {.fresh = true});
}

Task<ApiResponse<WalletSettings>> WalletService::getWalletSettings()
{
    return api_.get("wallet/settings", &WalletSettings::fromJson, {.fresh = true});
}

// The page size is fixed at 20 here, while getMonth leaves it to the caller.
Task<ApiResponse<QList<Transaction>>> WalletService::getTransactions(qint64 page)
{
    return api_.get(ApiPath("wallet/transactions").with("page", page).with("page_size", 20),
                    &readTransactions, {.fresh = true});
}

Task<ApiResponse<LedgerPage>> WalletService::getMonth(QString month, qint64 page, qint64 pageSize)
{
    return api_.get(
        ApiPath("wallet/transactions").with("month", month).with("page", page).with("page_size", pageSize),
        &LedgerPage::fromJson, {.fresh = true});
}

// The queries for recharge methods, withdrawal methods and online payment options leave fresh
// unset; the reads of balances, settings, ledgers, orders and single records set it.
Task<ApiResponse<QList<RechargeMethod>>> WalletService::getRechargeMethods()
{
    return api_.get("wallet/recharge-methods", readList(&RechargeMethod::fromJson));
}

Task<ApiResponse<>> WalletService::getOnlinePayOptions()
{
    return api_.get("wallet/online-pay/options");
}

Task<ApiResponse<QList<QJsonObject>>> WalletService::getRechargeOrders()
{
    return api_.get("wallet/recharge-orders", &readObjects, {.fresh = true});
}

Task<ApiResponse<>> WalletService::createRechargeOrder(qint64 methodId, Money amount, QString proofImage,
                                                       QString remark)
{
    // It carries no request id, so the client never sends it twice once it may have arrived.
    OrderedJson body;
    body.add("method_id", methodId);
    addAmount(body, "amount", amount);
    // An empty proof image or remark is left out of the body instead of being sent as empty text.
    if (!proofImage.isEmpty())
        body.add("proof_image", proofImage);
    if (!remark.isEmpty())
        body.add("remark", remark);
    co_return localized(co_await api_.post("wallet/v2/recharge-order", body),
                        {"提交失败", "提交失敗", "Submit failed"});
}

// Like the recharge order, this carries no request id and is not marked repeatable. The parameters
// are taken by value because the coroutine suspends and may outlast the caller's own variables.
Task<ApiResponse<>> WalletService::createOnlinePay(QString channel, Money amount)
{
    OrderedJson body;
    addAmount(body, "amount", amount);
    body.add("channel", channel).add("client_platform", "windows");
    co_return localized(co_await api_.post("wallet/v2/online-pay/create", body),
                        {"支付发起失败", "支付發起失敗", "Failed to start payment"});
}

Task<ApiResponse<>> WalletService::getOnlinePayOrder(QString outTradeNo)
{
    co_return localized(co_await api_.get(ApiPath("wallet/online-pay/order") / outTradeNo, {.fresh = true}),
                        {"订单查询失败", "訂單查詢失敗", "Failed to query order"});
}

Task<ApiResponse<QList<WithdrawMethod>>> WalletService::getWithdrawMethods()
{
    return api_.get("wallet/withdraw/methods", readList(&WithdrawMethod::fromJson));
}

// The request id comes from the caller and is not made here, so the caller can keep it and ask
// isDebitConfirmed about this very withdrawal if the answer is lost. The message is returned
// untranslated.
Task<ApiResponse<>> WalletService::createWithdrawRequest(WithdrawRequest request, QString payPassword,
                                                         QString requestId)
{
    OrderedJson body;
    body.add("method_id", request.methodId);
    addAmount(body, "amount", request.amount);
    body.add("form_data", request.formData).add("request_id", requestId).add("pay_password", payPassword);
    return api_.post("wallet/v2/withdraw", body);
}

Task<ApiResponse<>> WalletService::setPayPassword(QString password, std::optional<QString> oldPassword)
{
    QJsonObject body{{"password", password}};
    // The key is present only when an old PIN was handed in. An empty but set value would still be
    // sent.
    if (oldPassword)
        body["old_password"] = *oldPassword;
    return api_.post("wallet/v2/pay-password", body);
}

// Two answers have to be told apart: whether the check took place, in the code, and whether the
// PIN was right, in the data.
Task<ApiResponse<bool>> WalletService::verifyPayPassword(QString password)
{
    const auto response =
        localized(co_await api_.post("wallet/verify-password", QJsonObject{{"password", password}},
                                     {.repeatable = true}),
                  {"支付密码验证失败", "支付密碼驗證失敗", "Payment password verification failed"});
    // A failed request keeps its code and HTTP status, with false as its data.
    if (!response.isSuccess())
        co_return ApiResponse<bool>(response.code, response.message, false, response.httpStatus);
    // A wrong PIN can arrive here as a successful response, with code 0 and data false, so
    // isSuccess alone does not prove the PIN. A "valid" that is missing or no boolean also counts
    // as false.
    co_return ApiResponse<bool>(0, response.message, response.data["valid"].tryBoolean().value_or(false),
                                response.httpStatus);
}

// The body holds the PIN and the request id, and the post is not marked repeatable, unlike
// claiming a packet. The reply is read as the created record.
Task<ApiResponse<RedPacketInfo>> WalletService::sendRedPacket(RedPacketRequest request, QString payPassword,
                                                              QString requestId)
{
    OrderedJson body;
    body.add("chat_id", request.chatId).add("type", redPacketTypeName(request.type));
    addAmount(body, "total_amount", request.totalAmount);
    body.add("total_count", request.totalCount).add("message", request.message);
    body.add("request_id", requestId).add("pay_password", payPassword);
    return api_.post("wallet/v2/red-packet/send", body, &RedPacketInfo::fromJson);
}

Task<ApiResponse<TransferInfo>> WalletService::transfer(TransferRequest request, QString payPassword,
                                                        QString requestId)
{
    OrderedJson body;
    body.add("chat_id", request.chatId).add("receiver_id", request.receiverId);
    addAmount(body, "amount", request.amount);
    // Only a remark that was never set is left out; one that is set but empty is sent, unlike in
    // createRechargeOrder.
    if (request.remark)
        body.add("remark", *request.remark);
    body.add("request_id", requestId).add("pay_password", payPassword);
    return api_.post("wallet/v2/transfer/send", body, &TransferInfo::fromJson);
}

Task<ApiResponse<RedPacketInfo>> WalletService::getRedPacket(QString id)
{
    return api_.get(ApiPath("wallet/red-packet") / id, &RedPacketInfo::fromJson, {.fresh = true});
}

Task<ApiResponse<TransferInfo>> WalletService::getTransfer(QString id)
{
    return api_.get(ApiPath("wallet/transfer") / id, &TransferInfo::fromJson, {.fresh = true});
}

// No record reader is passed, here or for accepting and rejecting a transfer, so the new status
// has to be fetched with getRedPacket or getTransfer.
Task<ApiResponse<>> WalletService::claimRedPacket(QString id)
{
    // A claim, an acceptance and a return do nothing the second time, so a repeat is harmless.
    return api_.post(ApiPath("wallet/v2/red-packet") / id / "claim", {}, {.repeatable = true});
}

Task<ApiResponse<>> WalletService::acceptTransfer(QString id)
{
    return api_.post(ApiPath("wallet/v2/transfer") / id / "accept", {}, {.repeatable = true});
}

Task<ApiResponse<>> WalletService::rejectTransfer(QString id)
{
    return api_.post(ApiPath("wallet/v2/transfer") / id / "reject", {}, {.repeatable = true});
}

Task<bool> WalletService::isDebitConfirmed(QString requestId)
{
    // An answer that names another request, or none, is out of step on its connection and is asked for again.
    const auto debited = [requestId](const Json& data) {
        if (data["request_id"].string() != requestId)
            throw std::runtime_error("the answer is for another request");
        // Only the exact word "debited" confirms; any other status for the right request gives
        // false.
        return data["status"].string() == "debited";
    };
    const auto response =
        co_await api_.get(ApiPath("wallet/v2/debits") / requestId, debited, {.fresh = true});
    // A response without data also becomes false. False therefore means "not confirmed" and does
    // not prove that no money was taken.
    co_return response.data.value_or(false);
}

} // namespace jorvex
