/*
 * Works out what the sticker store lists and how a drag changes the stored order. Packs are picked
 * from the catalogue by search text or by installed ids, and packs and custom emoji are then
 * turned into row values whose texts, paths and flags are already resolved. A drag among the shown
 * packs is translated back into the full id list. No state is kept between calls.
 */
#include "features/chat/emoji/store/StickerStoreRules.h"

#include "core/constants/EmojiAnimations.h"

namespace jorvex {

QList<StickerPack> matchingPacks(const QList<StickerPack>& catalog, const QString& query)
{
    const auto wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return catalog;
    QList<StickerPack> found;
    std::ranges::copy_if(catalog, std::back_inserter(found), [&](const StickerPack& pack) {
        return pack.name.toLower().contains(wanted) || pack.description.toLower().contains(wanted);
    });
    return found;
}

QList<StickerPack> installedPacks(const QList<StickerPack>& catalog, const QStringList& installedIds)
{
    // The order of the result comes from walking installedIds, since a hash has no order of its
    // own. An id that is stored twice yields its pack twice.
    QHash<QString, StickerPack> byId;
    for (const auto& pack : catalog)
        byId.insert(pack.id, pack);
    QList<StickerPack> installed;
    for (const auto& id : installedIds) {
        if (const auto found = byId.constFind(id); found != byId.cend())
            installed.append(*found);
    }
    return installed;
}

QStringList installedIdsAfterMove(const QStringList& installedIds, const QStringList& shownIds,
                                  qsizetype from, qsizetype drop)
{
    const auto reordered = movedBefore(shownIds, from, drop);
    const QSet<QString> shown(shownIds.cbegin(), shownIds.cend());
    auto next = reordered.cbegin();
    auto ids = installedIds;
    for (auto& id : ids) {
        // Each place of a shown id takes the next id of the new order, and other ids stay put.
        // With installed a, x, b, c and shown a, b, c, dragging from 0 to 3 reorders the shown ids
        // to b, c, a and gives b, x, c, a. The test against cend() keeps the walk in range when
        // more places match than there are shown ids.
        if (shown.contains(id) && next != reordered.cend())
            id = *next++;
    }
    return ids;
}

QString stickerCountText(qsizetype count, AppLanguage language)
{
    const auto number = QString::number(count);
    return number + pickText(" 个表情", " 個表情", " stickers", language);
}

StorePackRow storePackRow(const StickerPack& pack, const EmojiCollections& collections)
{
    StorePackRow row{.id = pack.id,
                     .name = pack.localizedName(),
                     .description = pack.localizedDescription(),
                     .countText = stickerCountText(pack.stickerFiles.size()),
                     .preview = pack.previewPath(),
                     .installed = collections.installedPackIds.contains(pack.id),
                     .favorite = collections.favoriteCodes.contains(favoriteCodeForEmoji(pack.previewEmoji))};
    for (const auto& file : pack.stickerFiles)
        row.stickers.append(EmojiAnimations::getPath(file));
    return row;
}

QList<CustomEmojiRow> customEmojiRows(const EmojiCollections& collections, const QSet<QString>& selected)
{
    QList<CustomEmojiRow> rows;
    for (const auto& item : collections.customEmojis) {
        // The size is read before the row is added, so the first title ends in 1. The number
        // follows the place and not the id, so it changes when an earlier emoji goes away.
        rows.append({.id = item.id,
                     .picture = item.picture(),
                     .title = pickText("自定义表情 ", "自訂表情 ", "Custom Emoji ") +
                              QString::number(rows.size() + 1),
                     .favorite = collections.favoriteCodes.contains(favoriteCodeForCustom(item.id)),
                     .selected = selected.contains(item.id)});
    }
    return rows;
}

} // namespace jorvex
