#include "features/wallet/WalletFeature.h"

namespace jorvex {
namespace {

QVariant avatarArgument(const QString& avatar)
{
    return avatar.isEmpty() ? QVariant() : QVariant(avatar);
}

} // namespace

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
