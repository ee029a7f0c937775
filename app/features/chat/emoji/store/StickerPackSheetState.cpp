/*
 * Mirrors one pack's row from the store page and sends the user's changes back through that page.
 */
#include "features/chat/emoji/store/StickerPackSheetState.h"

namespace jorvex {

void StickerPackSheetState::start()
{
    store_ = argument<EmojiStorePageState*>("store");
    pack_.id = argument("packId");
    if (store_)
        connect(store_, &PageState::changed, this, &StickerPackSheetState::refresh);
    refresh();
    // Taken once, after the first refresh; later refreshes leave it alone, so the button keeps its
    // meaning while its own change arrives.
    wasAdded_ = pack_.installed;
}

void StickerPackSheetState::refresh()
{
    if (const auto row = store_ ? store_->packRow(pack_.id) : std::nullopt) {
        pack_ = *row;
        emit changed();
    }
}

Task<> StickerPackSheetState::favorite()
{
    if (store_)
        co_await store_->toggleFavoritePreview(pack_.id);
}

Task<> StickerPackSheetState::addOrRemove()
{
    if (busy_ || !store_)
        co_return;
    busy_ = true;
    emit changed();
    co_await store_->changePack(pack_.id, !wasAdded_);
    close();
}

} // namespace jorvex
