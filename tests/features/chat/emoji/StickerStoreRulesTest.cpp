/*
 * Checks the rules behind the sticker store page: searching the catalogue, listing installed
 * packs, working out the order after a drag and building the rows to show. Most tests pass plain
 * lists and compare ids, which idsOf() takes from the packs. The rows at the end are built from a
 * user's collections, where one favourite code can mark either a pack's preview or a custom emoji.
 */
#include "features/chat/emoji/store/StickerStoreRules.h"

#include "support/Testing.h"

namespace jorvex {
namespace {

QStringList idsOf(const QList<StickerPack>& packs)
{
    QStringList ids;
    for (const auto& pack : packs)
        ids.append(pack.id);
    return ids;
}

TEST(StickerStoreRules, SearchReadsTheStoredNamesAndDescriptionsOnly)
{
    auto catalog = StickerPack::builtIn();
    catalog.append(
        {.id = "weekend", .name = "Weekend FUN", .description = "吃喝玩乐", .stickerFiles = {"a"}});
    // A blank query filters nothing. Others are trimmed and matched without regard to letter case,
    // so "fun" finds "Weekend FUN", and 玩乐 is found in a description. Signs such as % are plain
    // text; read as a wildcard, % would match every pack.
    const struct {
        QString query;
        QStringList ids;
    } cases[] = {
        {"", idsOf(catalog)},
        {"   ", idsOf(catalog)},
        {"动态", idsOf(StickerPack::builtIn())},
        // The English names are translations, which the search does not read.
        {"faces", {}},
        {" 爱心 ", {"animated_symbols"}},
        {"fun", {"weekend"}},
        {"玩乐", {"weekend"}},
        {"%_'\"", {}},
    };
    for (const auto& [query, ids] : cases)
        EXPECT_EQ(idsOf(matchingPacks(catalog, query)), ids) << query.toStdString();
}

TEST(StickerStoreRules, InstalledPacksFollowTheUsersOrderAndSkipUnknownIds)
{
    // "gone" has no pack and is passed over without leaving a gap. The result follows the list of
    // ids and not the catalogue, where "a" comes first.
    const QList<StickerPack> catalog{
        {.id = "a", .name = "A"}, {.id = "b", .name = "B"}, {.id = "a", .name = "A2"}};
    const auto installed = installedPacks(catalog, {"b", "gone", "a"});
    ASSERT_THAT(idsOf(installed), ElementsAre("b", "a"));
    EXPECT_EQ(installed.last().name, "A2") << "a later pack of one id wins";
}

TEST(StickerStoreRules, ARowDropsBeforeTheRowItWasDroppedOn)
{
    const QStringList list{"a", "b", "c"};
    // `drop` names a gap in the list as it was before the move, from 0 to its size. Moving 0 to 2
    // takes "a" out, which shifts that gap to index 1 and gives b, a, c. The gaps on either side
    // of a row, 1 and 2 for row 1, change nothing, nor does an index out of range.
    const struct {
        qsizetype from, drop;
        QStringList result;
    } cases[] = {
        {0, 2, {"b", "a", "c"}},
        {0, 3, {"b", "c", "a"}},
        {2, 0, {"c", "a", "b"}},
        {1, 1, list},
        {1, 2, list},
        {-1, 0, list},
        {0, 4, list},
    };
    for (const auto& [from, drop, result] : cases)
        EXPECT_EQ(movedBefore(list, from, drop), result) << from << " to " << drop;

    // Ids without a pack stay where they are; the shown ones trade places among themselves.
    EXPECT_THAT(installedIdsAfterMove({"x", "a", "y", "b", "c"}, {"a", "b", "c"}, 2, 0),
                ElementsAre("x", "c", "y", "a", "b"));
    // Gap 2 lies past the last of two rows, so "a" goes to the end. In the case above, c, a, b
    // fill the places 1, 3 and 4, while "x" and "y" keep 0 and 2.
    EXPECT_THAT(installedIdsAfterMove({"a", "b"}, {"a", "b"}, 0, 2), ElementsAre("b", "a"));
}

using StickerStoreRows = ContainerTest;

TEST_F(StickerStoreRows, SayWhatIsAddedAndWhatIsAFavourite)
{
    const auto& symbols = StickerPack::builtIn().last();
    // The first emoji has only a local path, the second an address in both places. That difference
    // decides whether a row has a picture to show.
    const EmojiCollections collections{
        {"animated_symbols"},
        {"emoji:❤️", "custom:2"},
        {{"1", "/one.png"}, {"2", "https://host/two.png", "https://host/two.png"}}};
    const auto row = storePackRow(symbols, collections);
    EXPECT_TRUE(row.installed);
    EXPECT_TRUE(row.favorite) << "the preview emoji is the favourite, not the pack";
    EXPECT_EQ(row.countText, "18 stickers");
    EXPECT_EQ(row.stickers.size(), 18);
    EXPECT_FALSE(storePackRow(StickerPack::builtIn().first(), collections).installed);
    EXPECT_EQ(stickerCountText(48, AppLanguage::zhTW), "48 個表情");

    // The second argument lists the selected ids. Being a favourite is separate from that and
    // comes from the code "custom:2".
    const auto rows = customEmojiRows(collections, {"1"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, "Custom Emoji 1");
    EXPECT_EQ(rows[1].title, "Custom Emoji 2");
    EXPECT_TRUE(rows[0].selected);
    EXPECT_FALSE(rows[0].favorite);
    EXPECT_TRUE(rows[1].favorite);
    EXPECT_TRUE(rows[0].picture.isEmpty()) << "a file outside the account's folder is never opened";
}

} // namespace
} // namespace jorvex
