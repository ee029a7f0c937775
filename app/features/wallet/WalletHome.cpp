/*
 * Works out what the wallet's home shows besides the balance: the notice about a restriction, a
 * short label for a debit, and the recharge orders worth listing. The functions keep no state and
 * depend on their arguments and the interface language.
 */
#include "features/wallet/WalletHome.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"

namespace jorvex {

// The first matching case wins, and no text means there is nothing to report. A locked wallet
// therefore comes before everything else, even for PIN setup.
std::optional<QString> walletRestriction(const RestrictionInput& input)
{
    const auto& wallet = input.state.wallet;
    if (wallet && wallet->isLocked)
        return localized("wallet_locked");
    // A missing wallet is an error only once loading has ended; until then the loading text
    // further down covers it.
    if (!wallet && !input.state.isLoading) {
        if (input.embedded)
            return pickText("暂时无法读取余额，请点击右上角刷新", "暫時無法讀取餘額，請點擊右上角重新整理",
                            "Balance unavailable. Select Refresh above to retry.");
        return pickText("暂时无法读取余额，请下拉刷新", "暫時無法讀取餘額，請下拉重新整理",
                        "Balance unavailable. Pull down to retry.");
    }
    if (input.settingsFailed)
        return pickText("钱包权限读取失败，请刷新重试", "錢包權限讀取失敗，請重新整理",
                        "Wallet permissions unavailable. Refresh to retry.");
    if (!input.settings || !wallet)
        return pickText("正在读取钱包信息…", "正在讀取錢包資訊…", "Loading wallet…");
    const auto& settings = *input.settings;
    if (!settings.permissionsKnown)
        return pickText("服务端未提供交易权限，请联系管理员更新服务",
                        "伺服器未提供交易權限，請聯絡管理員更新服務",
                        "Missing wallet permissions. Ask the administrator to update the server.");
    // This comes before the pause tip, so that a PIN can be set while payments are paused.
    if (input.forPin && settings.pinSetupEnabled)
        return std::nullopt;
    if (const auto tip = settings.pauseTip())
        return tip;
    if (settings.writesEnabled && !settings.pinSetupEnabled)
        return pickText("支付密码设置已暂停", "支付密碼設定已暫停", "Payment PIN changes are paused.");
    if (!settings.writesEnabled && settings.pinSetupEnabled)
        return pickText(
            "交易暂未开放，可设置支付密码、查看余额和账单", "交易暫未開放，可設定支付密碼、查看餘額和帳單",
            "Payments are paused. You can manage your PIN and view your balance and transactions.");
    if (!settings.writesEnabled)
        return pickText("当前仅可查看余额和账单。交易和支付密码设置已暂停，请联系管理员或稍后刷新",
                        "目前僅可查看餘額和帳單。交易和支付密碼設定已暫停，請聯絡管理員或稍後重新整理",
                        "Read only. Payments and PIN changes are paused. Contact support or refresh later.");
    return std::nullopt;
}

QString debitLabel(const QString& requestId)
{
    return QStringLiteral("…") + requestId.right(8);
}

// A missing or null key passes on to the next: {"id": null, "order_id": "A7"} gives "A7". An empty
// string is returned as it is, and an order with none of the keys gives an empty id.
QString rechargeOrderId(const QJsonObject& order)
{
    for (const auto* key : {"id", "order_id", "uuid"}) {
        const auto value = order.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        return value.isString() ? value.toString() : Json(value).text();
    }
    return {};
}

// Keeps the first three known orders in the order given. Others take up no place: pending,
// expired, approved, rejected yields the first, third and fourth.
QList<QJsonObject> shownRechargeOrders(const QList<QJsonObject>& orders)
{
    static const QStringList known{"pending", "approved", "rejected"};
    QList<QJsonObject> shown;
    for (const auto& order : orders) {
        if (shown.size() < 3 && known.contains(order.value("status").toString()))
            shown.append(order);
    }
    return shown;
}

} // namespace jorvex
