#include "core/router/Features.h"

namespace jorvex {

/// "/emoji-store?tab=N": the sticker store, opened at the store (0), the installed packs (1) or the user's
/// own emoji (2).
void registerStickerStoreFeature(Features& features)
{
    features.router.add("/emoji-store", [](const Address& address) {
        return Page{"Jorvex.StickerStore/EmojiStorePage",
                    {{"initialTab", address.query.value("tab").toInt()}}};
    });
}

} // namespace jorvex
