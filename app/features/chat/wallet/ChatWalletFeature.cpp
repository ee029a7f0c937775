#include "core/router/Features.h"

#include "domain/chat/messages/sync/MessageEvents.h"
#include "domain/wallet/WalletStatusCache.h"

namespace jorvex {

void registerChatWalletFeature(Features& features)
{
    // A chat's notice that a packet was claimed or a transfer accepted, returned or expired asks the cards
    // on screen to look again.
    features.onAccountOpened("wallet cards", [] {
        auto& refresh = walletBubbleRefreshNotifierProvider();
        QObject::connect(&messageEventsProvider(), &MessageEvents::walletStatusChanged, &refresh,
                         &WalletBubbleRefreshNotifier::notify);
    });
}

} // namespace jorvex
