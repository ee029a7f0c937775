/*
 * Checks the emoji rules that need no server: cleaning stored lists, merging a device's emoji with
 * the server's, normalising time stamps, reading the catalogue, laying out the panel and deciding
 * which messages can be added. Each test passes literal input to free functions and compares the
 * whole result, order included. Favourites are codes with the prefix "emoji:" or "custom:", and
 * the merge and panel tests depend on that form to find the item behind a code.
 */
#include "core/constants/EmojiAnimations.h"
#include "domain/emoji/PackCatalog.h"
#include "features/chat/emoji/MessageEmoji.h"
#include "features/chat/emoji/panel/EmojiPages.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

TEST(EmojiRules, ListsAreTrimmedCutAndLimited)
{
    // After the prefix of six characters, 122 emoji make 128 code points, or 250 UTF-16 units
    // since each 😂 takes two. The cut falls between whole emoji and leaves no half of a pair.
    const auto longCode = "emoji:" + QString("😂").repeated(200);
    EXPECT_THAT(sanitizeFavoriteCodes({" emoji:😂 ", "other:x", "", "emoji:😂", "custom:a", longCode}),
                ElementsAre("emoji:😂", "custom:a", "emoji:" + QString("😂").repeated(122)));

    QStringList ids{" ", QString(70, 'a'), QString(64, 'a')};
    for (int number = 0; number < 300; ++number)
        ids.append(QString::number(number));
    // The blank id is dropped and the two long ones come down to a single entry of 64 letters.
    // That leaves room for 199 numbers, 0 to 198; were the blank or a second long id counted,
    // "198" would no longer fit.
    EXPECT_THAT(sanitizeInstalledPackIds(ids),
                AllOf(SizeIs(200), Contains(QString(64, 'a')), Contains("198")));

    // The first "a" has no picture and is dropped, yet it still uses up its id, so the later " a "
    // is dropped as well. An ftp address counts as none: "b" has nothing else and goes, "c" lives
    // on its local path. "d" has only an address, which then fills the path too.
    const auto kept = sanitizeCustomEmojis({{"a"},
                                            {" a ", "/late.png"},
                                            {"b", "", "ftp://host/b.png"},
                                            {"c", "/c.png", "ftp://host/c.png"},
                                            {"d", "", " https://host/d.png"},
                                            {"", "/nameless.png"}});
    EXPECT_THAT(kept, ElementsAre(CustomEmojiItem{"c", "/c.png"},
                                  CustomEmojiItem{"d", "https://host/d.png", "https://host/d.png"}));
}

TEST(EmojiRules, AMergeKeepsThisDevicesFileAndTheServersTime)
{
    const auto day = [](int number) { return QDate(2024, 5, number).startOfDay(); };
    // "mine" is unknown to the server and goes ahead of the server's rows. "both" keeps its place
    // in the server's order and takes its address and time from there, but its path from this
    // device. The days come out as 2, 1, 3, so nothing is sorted by time.
    EXPECT_THAT(
        mergeCustomEmojis({{"both", "/mine.png", "", day(9)}, {"mine", "/m.png", "", day(2)}},
                          {{"both", "/theirs.png", "https://h/b", day(1)}, {"new", "/n.png", "", day(3)}}),
        ElementsAre(CustomEmojiItem{"mine", "/m.png", "", day(2)},
                    CustomEmojiItem{"both", "/mine.png", "https://h/b", day(1)},
                    CustomEmojiItem{"new", "/n.png", "", day(3)}));
    // An order that the user chose survives the next load: the server's order stands, not the times.
    EXPECT_THAT(mergeCustomEmojis({{"old", "/o.png", "", day(1)}, {"young", "/y.png", "", day(5)}},
                                  {{"old", "", "", day(1)}, {"young", "", "", day(5)}}),
                ElementsAre(Field(&CustomEmojiItem::id, "old"), Field(&CustomEmojiItem::id, "young")));
    // "emoji:b" is already on the server, and "custom:gone" has no emoji in the third list, so
    // neither is still to be sent.
    EXPECT_THAT(pendingFavorites({"emoji:a", "emoji:b", "custom:gone", "custom:x"}, {"emoji:b"}, {{"x"}}),
                ElementsAre("emoji:a", "custom:x"));
}

TEST(EmojiRules, StampsBecomeUtcWithoutLosingMicroseconds)
{
    // The fraction gets at least three digits and keeps up to six. QDateTime resolves milliseconds
    // only, so a stamp taken through it alone would end in .999 instead of .999999.
    const std::pair<QString, QString> cases[] = {
        {" 2024-05-01T10:00:00+08:00 ", "2024-05-01T02:00:00.000Z"},
        {"2024-05-01T10:00:00.5Z", "2024-05-01T10:00:00.500Z"},
        {"2024-05-01T23:59:59.999999123Z", "2024-05-01T23:59:59.999999Z"},
        {"yesterday", ""},
        {"", ""},
    };
    for (const auto& [stamp, normalized] : cases)
        EXPECT_EQ(normalizeUpdatedAt(stamp), normalized);
}

TEST(EmojiRules, TheCatalogueKeepsUsablePacksOnce)
{
    // The entry 7 is no object, and "Blank" has no usable file. Unlike a custom emoji without a
    // picture, "Blank" does not use up its id, so " a " becomes the pack and "Second" is the
    // duplicate. "b" falls out for want of a name. The number 5 is read as the file name "5", and
    // the first file serves as the preview.
    const auto packs = catalogFromJson(jsonObject(R"({"list": [7,
        {"id": "a", "name": "Blank", "sticker_files": [" ", ""]},
        {"id": " a ", "name": "First", "sticker_files": [" cat.json", 5], "is_built_in": "true"},
        {"id": "a", "name": "Second", "sticker_files": ["dog.json"]},
        {"id": "b", "sticker_files": ["dog.json"]}]})"));
    EXPECT_THAT(packs, ElementsAre(StickerPack{"a", "First", "", "", "cat.json", {"cat.json", "5"}}));
}

TEST(EmojiRules, ThePanelShowsKnownPacksAndLeavesGapsForLostFavourites)
{
    const QList<StickerPack> catalog{{.id = "a", .stickerFiles = {"cat.json", "unknown.json"}}, {.id = "b"}};
    // Two fixed tabs come first, then the installed packs in the user's order: "b" at 2 and "a" at
    // 3. "lost" is not in the catalogue and gets no tab.
    const auto tabs = panelTabs({"b", "lost", "a"}, catalog, false);
    ASSERT_THAT(tabs, SizeIs(4));
    EXPECT_EQ(tabs[2].pack.id, "b");

    const EmojiCollections mine{.favoriteCodes = {"emoji:🦊", "custom:lost", "emoji:🐱"}};
    // An empty file stands for a cell without an animation, whose asset must then be empty and not
    // a path made from an empty name.
    const auto cell = [](const QString& emoji, const QString& file, bool isFavorite) {
        return AllOf(Field(&EmojiCell::emoji, emoji), Field(&EmojiCell::isFavorite, isFavorite),
                     Field(&EmojiCell::asset, file.isEmpty() ? file : EmojiAnimations::getPath(file)));
    };
    // A file without a known emoji falls back to 😂 and is still shown.
    EXPECT_THAT(panelCells(tabs[3], mine),
                ElementsAre(cell("🐱", "cat.json", true), cell("😂", "unknown.json", false)));
    // The create cell leads. "custom:lost" keeps an empty cell between its neighbours, so the
    // later favourites do not move up.
    EXPECT_THAT(panelCells(tabs[1], mine),
                ElementsAre(Field(&EmojiCell::isCreate, true), cell("🦊", "", true), cell("", "", true),
                            cell("🐱", "cat.json", true)));

    for (const auto& tab : panelTabs({}, {}, true).mid(2)) {
        EXPECT_THAT(tab.pack.stickerFiles, SizeIs(12));
        for (const auto& file : tab.pack.stickerFiles)
            EXPECT_THAT(EmojiAnimations::all(), Contains(Field(&AnimatedEmoji::file, file)));
    }
}

TEST(EmojiRules, OnlySettledEmojiAndRemotePicturesCanBeAdded)
{
    using Type = MessageItemType;
    // Each refused row breaks one condition. 🦊 is a single emoji but has no animation, the gif has
    // a good address but burns after reading, and a leading slash is not enough: /uploads/a.png
    // passes while /etc/passwd does not.
    const std::pair<MessageItem, bool> cases[] = {
        {{.content = " 😂 "}, true},
        {{.content = "😂😂"}, false},
        {{.content = "🦊"}, false},
        {{.status = MessageStatus::failed, .content = "😂"}, false},
        {{.content = "😂", .isDeleted = true}, false},
        {{.type = Type::image, .mediaUrl = "/uploads/a.png"}, true},
        {{.type = Type::sticker, .mediaUrl = "data:image/png;base64,AA=="}, true},
        {{.type = Type::gif, .mediaUrl = "https://host/a.gif", .burnAfterRead = true}, false},
        {{.type = Type::image, .mediaUrl = "C:\\a.png"}, false},
        {{.type = Type::image, .mediaUrl = "/etc/passwd"}, false},
        {{.type = Type::video, .mediaUrl = "https://host/a.mp4"}, false},
    };
    for (const auto& [message, expected] : cases)
        EXPECT_EQ(canAddMessageEmoji(message), expected) << qPrintable(message.content + message.mediaUrl);
}

} // namespace
} // namespace jorvex
