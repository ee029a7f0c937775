#include "core/router/Features.h"

namespace jorvex {
namespace {

QVariant avatarArgument(const QString& avatar)
{
    return avatar.isEmpty() ? QVariant() : QVariant(avatar);
}

} // namespace

/// The wallet's pages, all under "/wallet":
///
/// - "/wallet/red-packet?chat_id=&type=&name=&avatar=" sends a red packet ("type" is the chat's kind,
///   "group" for a group), "/wallet/transfer?chat_id=&user_id=&name=&avatar=" a transfer. Each closes with
///   the created record's JSON text, which is also the chat message's content, or with nothing.
/// - "/wallet", "/wallet/transactions", "/wallet/set-password?update=true", "/wallet/withdraw",
///   "/wallet/recharge" and "/wallet/payment-result?out_trade_no=".
void registerWalletFeature(Features& features)
{
    auto& router = features.router;
    router.add("/wallet", Page{"Jorvex.Wallet/WalletPage"});
    router.add("/wallet/transactions", Page{"Jorvex.Wallet/TransactionListPage"});
    router.add("/wallet/withdraw", Page{"Jorvex.Wallet/WithdrawPage"});
    router.add("/wallet/recharge", Page{"Jorvex.Wallet/RechargePage"});
    router.add("/wallet/set-password", [](const Address& address) {
        return Page{"Jorvex.Wallet/SetPayPasswordPage",
                    {{"isUpdate", address.query.value("update") == "true"}}};
    });
    router.add("/wallet/payment-result", [](const Address& address) {
        return Page{"Jorvex.Wallet/PaymentResultPage",
                    {{"outTradeNo", address.query.value("out_trade_no").trimmed()}}};
    });
    router.add("/wallet/red-packet", [](const Address& address) {
        return Page{"Jorvex.Wallet/SendRedPacketPage",
                    {{"chatId", address.query.value("chat_id")},
                     {"chatName", address.query.value("name")},
                     {"avatar", avatarArgument(address.query.value("avatar"))},
                     {"isGroup", address.query.value("type") == "group"}}};
    });
    router.add("/wallet/transfer", [](const Address& address) {
        return Page{"Jorvex.Wallet/TransferPage",
                    {{"chatId", address.query.value("chat_id")},
                     {"receiverId", address.query.value("user_id")},
                     {"receiverName", address.query.value("name")},
                     {"receiverAvatar", avatarArgument(address.query.value("avatar"))}}};
    });
}

} // namespace jorvex
