/*
 * Drives the sticker store page from three things it holds: the catalogue, the user's collections,
 * and the query and selection made on the page. show() derives all three lists from them and is
 * the one place that assigns them. Actions that change the collections wait for the emoji store
 * and then call loadData(), which replaces the catalogue and collections and shows them again.
 * Changes reported by the store itself take a shorter way, reading only its local collections.
 */
#include "features/chat/emoji/store/EmojiStorePageState.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Log.h"
#include "domain/emoji/EmojiStoreService.h"
#include "domain/emoji/PackCatalog.h"
#include "features/chat/emoji/MessageEmoji.h"
#include "shared/files/FileChooser.h"

#include <QPointer>

namespace jorvex {
namespace {

const QStringList pictureExtensions{"png", "jpg", "jpeg", "gif", "webp", "bmp"};

QList<StorePackRow> rowsOf(const QList<StickerPack>& packs, const EmojiCollections& collections)
{
    QList<StorePackRow> rows;
    for (const auto& pack : packs)
        rows.append(storePackRow(pack, collections));
    return rows;
}

} // namespace

void EmojiStorePageState::start()
{
    const int initial = argument<int>("initialTab");
    // A number outside 0 to 2 opens the store tab.
    tab_ = initial >= Store && initial <= Create ? initial : Store;
    connect(&emojiStoreProvider(), &EmojiStoreService::changed, this, [this] {
        collections_ = emojiStoreProvider().local();
        show();
    });
    // The rows hold translated names and counts.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &EmojiStorePageState::show);
    // Shows the built-in packs at once, while the load is still under way.
    show();
    loadData();
}

Task<> EmojiStorePageState::loadData()
{
    // The catalogue's task is started first and awaited last, so both loads overlap.
    auto catalog = packCatalogProvider().loadPackCatalog();
    const auto collections = co_await emojiStoreProvider().loadAll();
    const auto packs = co_await catalog;
    // An empty result falls back to the built-in packs, so a failed or empty load does not blank
    // the store.
    catalog_ = packs.isEmpty() ? StickerPack::builtIn() : packs;
    collections_ = collections;
    loading_ = false;
    show();
}

// The selection is pruned before the custom rows are built and before changed() goes out, since
// both the rows and selectedCount depend on it. The search narrows only the catalogue's packs, not
// the installed ones.
void EmojiStorePageState::show()
{
    packs_.assign(rowsOf(matchingPacks(catalog_, query_), collections_));
    installed_.assign(rowsOf(installedPacks(catalog_, collections_.installedPackIds), collections_));
    // What has gone cannot stay chosen.
    selected_.removeIf([&](const QString& id) {
        return std::ranges::find(collections_.customEmojis, id, &CustomEmojiItem::id) ==
               collections_.customEmojis.end();
    });
    customEmojis_.assign(customEmojiRows(collections_, selected_));
    emit changed();
}

void EmojiStorePageState::selectTab(int tab)
{
    if (tab < Store || tab > Create || tab == tab_)
        return;
    tab_ = tab;
    emit changed();
}

void EmojiStorePageState::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    show();
}

// Searches the whole catalogue and not the filtered rows, so an open sheet keeps its pack whatever
// the query is. An unknown id gives nullopt.
std::optional<StorePackRow> EmojiStorePageState::packRow(const QString& id) const
{
    const auto pack = std::ranges::find(catalog_, id, &StickerPack::id);
    return pack == catalog_.end() ? std::nullopt : std::optional(storePackRow(*pack, collections_));
}

// The id is a value because the caller's string may be gone by the time the coroutine resumes.
Task<> EmojiStorePageState::changePack(QString id, bool install)
{
    auto& service = emojiStoreProvider();
    co_await (install ? service.addPack(id) : service.removePack(id));
    co_await loadData();
}

Task<> EmojiStorePageState::toggleFavoritePreview(QString id)
{
    // The iterator points into catalog_, which loadData() replaces, so it must not be used after
    // that call.
    const auto pack = std::ranges::find(catalog_, id, &StickerPack::id);
    if (pack == catalog_.end() || pack->previewEmoji.isEmpty())
        co_return;
    co_await emojiStoreProvider().toggleFavoriteEmoji(pack->previewEmoji);
    co_await loadData();
}

Task<> EmojiStorePageState::showPack(QString id)
{
    // An id that the catalogue does not know opens no sheet.
    if (!packRow(id))
        co_return;
    co_await router().show(sheetPage("Jorvex.StickerStore/StickerPackSheet",
                                     {{"store", QVariant::fromValue(this)}, {"packId", id}}));
}

Task<> EmojiStorePageState::reorderInstalled(int from, int drop)
{
    // The drag counts rows of the list on screen, which need not match the stored ids one to one,
    // so the shown ids go along to translate the positions.
    QStringList shown;
    for (const auto& row : installed_.rows())
        shown.append(row.id);
    const auto ids = installedIdsAfterMove(collections_.installedPackIds, shown, from, drop);
    if (ids == collections_.installedPackIds)
        co_return;
    co_await emojiStoreProvider().setInstalledPackIds(ids);
    co_await loadData();
}

Task<> EmojiStorePageState::reorderCustom(int from, int drop)
{
    // With a, b, c, moving row 0 before row 2 gives b, a, c. Dropping it before row 0 or 1 changes
    // nothing, and then nothing is saved or loaded.
    const auto items = movedBefore(collections_.customEmojis, from, drop);
    if (items == collections_.customEmojis)
        co_return;
    co_await emojiStoreProvider().saveCustomEmojis(items);
    co_await loadData();
}

Task<> EmojiStorePageState::favoriteCustom(QString id)
{
    co_await emojiStoreProvider().toggleFavoriteCustom(id);
    co_await loadData();
}

void EmojiStorePageState::toggleOrganizing()
{
    organizing_ = !organizing_;
    // Cleared on the way in and on the way out, so organizing starts with nothing selected.
    selected_.clear();
    show();
}

void EmojiStorePageState::toggleSelected(const QString& id)
{
    if (!organizing_)
        return;
    // remove() tells whether the id was there: if so it is now unselected, if not it gets
    // selected.
    if (!selected_.remove(id))
        selected_.insert(id);
    show();
}

Task<> EmojiStorePageState::pickCustomEmoji()
{
    const auto failed = messageEmojiFeedback(false);
    QStringList paths;
    try {
        paths = co_await fileChooserProvider().pickFiles({.extensions = pictureExtensions});
    } catch (const std::runtime_error& error) {
        logLine("EmojiStore") << error.what();
        AppSnackBar::warning(failed);
        co_return;
    }
    // Closing the chooser without a file is no failure, so no message appears.
    if (paths.isEmpty())
        co_return;
    // Only the first file is taken. The guarded pointer lets the store ask whether the page still
    // exists without keeping it alive.
    const auto made = co_await emojiStoreProvider().addCustomEmojiFromPath(
        paths.first(), [page = QPointer(this)] { return !page.isNull(); });
    if (!made) {
        AppSnackBar::warning(failed);
        co_return;
    }
    co_await loadData();
    AppSnackBar::success(messageEmojiFeedback(true));
}

// Organizing stays on afterwards, so the user can go on selecting.
Task<> EmojiStorePageState::deleteSelectedCustom()
{
    if (selected_.isEmpty())
        co_return;
    co_await emojiStoreProvider().deleteCustomEmojis(selected_);
    selected_.clear();
    co_await loadData();
}

} // namespace jorvex
