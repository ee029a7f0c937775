/*
 * Builds the emoji panel's tabs and the cells of one tab as plain values, from the collections,
 * catalogue and membership passed in. panelTabs() sets the order of the tabs, and panelCells()
 * fills the chosen one: favourites go through their own codes, the other tabs through animation
 * files. No state is kept between calls, so the caller builds both again after a change. The keys
 * tell a list which tabs and cells are the same as before.
 */
#include "features/chat/emoji/panel/EmojiPages.h"

#include "core/constants/EmojiAnimations.h"
#include "core/i18n/AppLocalizations.h"

namespace jorvex {
namespace {

// The pattern matches the end of each stem, so "tada party" gives "tada.json" and "party.json".
// The first file is also passed on its own, so the stems must not be empty.
StickerPack memberPack(const QString& id, const QString& name, const QString& emoji, const QString& stems)
{
    const auto files = stems.split(' ').replaceInStrings(QRegularExpression("$"), ".json");
    return {id, name, "会员精选", emoji, files.first(), files};
}

const QList<StickerPack>& memberPacks()
{
    static const QList packs{
        memberPack("member_party", "一起庆祝", "🎉",
                   "tada party clap star_eyes rocket hundred fire raised_hands sparkles v_sign muscle "
                   "sunglasses"),
        memberPack("member_love", "心意传达", "💖",
                   "sparkling_heart rose love_you kissing hug heartbeat wink heart_eyes blush kiss smiling "
                   "four_leaf"),
        memberPack("member_pets", "萌宠派对", "🐱",
                   "cat dog rabbit unicorn pig frog hatching_chick monkey butterfly dolphin whale octopus"),
    };
    return packs;
}

/// The table's first emoji stands in for a file that the table does not know.
const QString& emojiOfFile(const QString& file)
{
    // The fallback needs a table with at least one entry.
    const auto& table = EmojiAnimations::all();
    const auto entry = std::ranges::find(table, file, &AnimatedEmoji::file);
    return (entry == table.end() ? table.first() : *entry).emoji;
}

// The page has one cell more than there are codes, as the way to create an emoji comes first. A
// code whose custom emoji is gone still gets a cell, with only its key and favourite mark set, so
// the others keep their places.
QList<EmojiCell> favoriteCells(const EmojiCollections& collections)
{
    QList<EmojiCell> cells{{.key = "create", .isCreate = true}};
    for (const auto& code : collections.favoriteCodes) {
        EmojiCell cell{.key = code, .isFavorite = true};
        const auto& customs = collections.customEmojis;
        if (isEmojiFavoriteCode(code)) {
            cell.emoji = emojiFromFavoriteCode(code);
            // An emoji the table lacks keeps an empty asset and shows as text.
            if (const auto* entry = EmojiAnimations::findByEmoji(cell.emoji))
                cell.asset = entry->path();
        } else if (const auto item =
                       std::ranges::find(customs, customIdFromFavoriteCode(code), &CustomEmojiItem::id);
                   item != customs.end()) {
            cell.customId = item->id;
            cell.picture = item->picture();
        }
        cells.append(cell);
    }
    return cells;
}

} // namespace

QString PanelTab::name() const
{
    return isEmoji()       ? localized("emoji")
           : isFavorites() ? pickText("收藏表情", "收藏表情", "Favorite emoji")
                           : pack.localizedName();
}

// Emoji is always tab 0 and favourites tab 1, so the list is never empty. The three member packs
// follow, then the installed ones in the user's order: the first installed pack is tab 2 for
// others and tab 5 for a member. An installed id that the catalogue lacks gets no tab.
QList<PanelTab> panelTabs(const QStringList& installedPackIds, const QList<StickerPack>& catalog,
                          bool isMember)
{
    QList<PanelTab> tabs{{PanelTab::Type::emoji}, {PanelTab::Type::favorites}};
    if (isMember) {
        for (const auto& pack : memberPacks())
            tabs.append({PanelTab::Type::pack, pack, true});
    }
    for (const auto& id : installedPackIds) {
        if (const auto pack = std::ranges::find(catalog, id, &StickerPack::id); pack != catalog.end())
            tabs.append({PanelTab::Type::pack, *pack});
    }
    return tabs;
}

QList<EmojiCell> panelCells(const PanelTab& tab, const EmojiCollections& collections)
{
    if (tab.isFavorites())
        return favoriteCells(collections);

    QList<EmojiCell> cells;
    // A set, because each cell of the page asks whether it is a favourite.
    const QSet favorites(collections.favoriteCodes.begin(), collections.favoriteCodes.end());
    // The key ends in the cell's position, so an emoji that occurs twice still has two keys. The
    // first sticker of an installed pack "abc" gets "2/0/abc/0"; the 0 in the middle would be 1
    // for a member pack, which keeps the two kinds apart.
    const auto add = [&, prefix = tab.key() + '/'](const QString& emoji, const QString& file) {
        cells.append({.key = prefix + QString::number(cells.size()),
                      .emoji = emoji,
                      .asset = EmojiAnimations::getPath(file),
                      .isFavorite = favorites.contains(favoriteCodeForEmoji(emoji))});
    };
    if (tab.isEmoji()) {
        for (const auto& entry : EmojiAnimations::all())
            add(entry.emoji, entry.file);
    }
    for (const auto& file : tab.pack.stickerFiles)
        add(emojiOfFile(file), file);
    return cells;
}

} // namespace jorvex
