/*
 * Keeps the panel's tabs and cells in step with the emoji store, the pack catalogue and the
 * membership. Each change ends in show(), which rebuilds both lists from the local collections.
 * User actions go to the store or the router, and most are followed by a new load.
 */
#include "features/chat/emoji/panel/EmojiPickerState.h"

#include "domain/emoji/EmojiStoreService.h"
#include "domain/emoji/PackCatalog.h"

namespace jorvex {

void EmojiPickerState::start()
{
    membership_ = memberStickersProvider();
    isMember_ = membership_->isAllowed();
    connect(membership_.get(), &MemberStickers::changed, this, [this] {
        // Compares the old answer with the new one, so only a real change of membership returns to
        // the first tab; the member packs coming or going shift the tabs behind them.
        if (std::exchange(isMember_, membership_->isAllowed()) != membership_->isAllowed())
            show(0);
    });
    connect(&emojiStoreProvider(), &EmojiStoreService::changed, this, [this] { show(tab_); });
    show(0);
    loadData();
}

Task<> EmojiPickerState::loadData()
{
    // Started before the first wait, so the catalogue and the collections load side by side.
    const auto catalog = packCatalogProvider().loadPackCatalog();
    co_await emojiStoreProvider().loadAll();
    co_await catalog;
    show(tab_);
}

template <class T>
Task<> EmojiPickerState::reloadAfter(Task<T> task)
{
    co_await task;
    co_await loadData();
}

void EmojiPickerState::show(int tab)
{
    // Only the first panel of a run waits for the server; later ones open with this device's copy.
    const auto& catalog = packCatalogProvider().packs();
    if (catalog.isEmpty())
        return;
    const auto collections = emojiStoreProvider().local();
    // The tabs come first because the index is checked against their new count. If tab 4 was open
    // and only 4 tabs are left, the panel falls back to tab 0 and the page turns with -1.
    tabs_.assign(panelTabs(collections.installedPackIds, catalog, isMember_));
    const int previous = std::exchange(tab_, tab < tabs_.count() ? tab : 0);
    cells_.assign(panelCells(tabs_.at(tab_), collections));
    emit changed();
    if (tab_ != previous)
        emit pageTurned(tab_ > previous ? 1 : -1);
}

void EmojiPickerState::goPage(int tab)
{
    if (tab >= 0 && tab < tabs_.count())
        show(tab);
}

// A gap cell matches no branch, so activating it does nothing.
void EmojiPickerState::activate(const EmojiCell& cell)
{
    if (cell.isCreate) {
        openStore(StoreTab::Create);
    } else if (!cell.emoji.isEmpty()) {
        emojiStoreProvider().addRecentEmoji(cell.emoji);
        emit picked({.text = cell.emoji});
    } else if (!cell.picture.isEmpty()) {
        emit picked({.picture = cell.picture});
    }
}

void EmojiPickerState::toggleFavorite(const EmojiCell& cell)
{
    if (!cell.emoji.isEmpty())
        reloadAfter(emojiStoreProvider().toggleFavoriteEmoji(cell.emoji));
    else if (!cell.customId.isEmpty())
        reloadAfter(emojiStoreProvider().toggleFavoriteCustom(cell.customId));
}

void EmojiPickerState::openStore(StoreTab tab)
{
    // The tab travels as a number, Create as 2, so StoreTab must keep the order of
    // EmojiStorePageState::Tab. The reload waits for the push to finish, to take in what was
    // changed there.
    reloadAfter(router().push(makeAddress({"emoji-store"}, {{"tab", QString::number(int(tab))}})));
}

} // namespace jorvex
