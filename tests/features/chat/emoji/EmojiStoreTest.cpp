/*
 * Runs the emoji store against the development server and compares three views of the same data:
 * what the store returns, what it holds locally and what the server has saved. The fixture signs
 * in as alice, and its helpers talk to the server directly, so they can change data behind the
 * store's back as a second device would. Refused or conflicting answers are queued before the call
 * that is to meet them. The other tests cover local picture files, the separation of accounts and
 * the pack catalogue.
 */
#include "core/network/ApiConfig.h"
#include "core/utils/Directories.h"
#include "domain/emoji/EmojiStoreService.h"
#include "domain/emoji/PackCatalog.h"
#include "features/chat/emoji/MessageEmoji.h"
#include "support/media/MediaTest.h"

#include <QDir>

namespace jorvex {
namespace {

using devserver::Response;

// Passed where adding an emoji asks whether the result is still wanted; the answer here never
// changes.
bool always()
{
    return true;
}

class EmojiStore : public MediaTest {
protected:
    EmojiStore() { switchTo("alice"); }

    // Both steps are needed before the store is used: one changes the user, the other gives the
    // container that user's id. The second is awaited so that no test goes on halfway through a
    // switch.
    void switchTo(const QString& username)
    {
        become(username);
        await(appContainer().setAccount(server.userId(username)));
    }

    // Looked up on each call and not kept in a reference, so after a switch of accounts or a
    // restart the tests use what the provider returns then.
    static EmojiStoreService& store() { return emojiStoreProvider(); }
    static QStringList ownFiles() { return QDir(customEmojiFolder()).entryList(QDir::Files); }

    EmojiCollections onServer(const QString& username = "alice")
    {
        return EmojiCollections::fromJson(accepted(server.as(username).get("/user/emoji-store")));
    }
    // Writes past the store, which learns of the change only from its next exchange with the
    // server.
    void changeElsewhere(const EmojiCollections& collections, const QString& username = "alice")
    {
        accepted(server.as(username).put("/user/emoji-store", collections.toJson()));
    }
    // The refusals are used up one by one; after `times` of them the server answers by itself
    // again.
    void refuse(const QString& method, int times = 1)
    {
        server.faults().answerWith(method + " /user/emoji-store", Response::envelope(403, "no"), times);
    }

    const QByteArray picture = encodedPicture({20, 20}, Qt::red);
};

TEST_F(EmojiStore, AFavouriteOutlivesFailedPushesUntilTheServerShowsIt)
{
    changeElsewhere({{"weekend"}, {"emoji:👍"}});
    // Three refusals for the three toggles below. 🔥 is added and taken back, so only 😂 remains to
    // be sent, and it stands ahead of the server's 👍.
    refuse("PUT", 3);
    await(store().toggleFavoriteEmoji("😂"));
    await(store().toggleFavoriteEmoji("🔥"));
    await(store().toggleFavoriteEmoji("🔥"));
    const EmojiCollections expected{{"weekend"}, {"emoji:😂", "emoji:👍"}};
    EXPECT_EQ(await(store().loadAll()), expected);
    // With the load refused as well, the answer has to come from what the store already holds.
    refuse("GET");
    EXPECT_EQ(await(store().loadAll()), expected);

    // Neither of two changes at once is lost.
    const auto first = store().addPack("animated_faces");
    await(store().removePack("weekend"));
    EXPECT_EQ(onServer(), (EmojiCollections{{"animated_faces"}, expected.favoriteCodes}));

    // This load shows 😂 in the server's own answer, so it no longer counts as waiting to be sent.
    // When the server then comes back empty, its absence is a removal and must not be undone.
    await(store().loadAll());
    changeElsewhere({});
    EXPECT_EQ(await(store().loadAll()), EmojiCollections());
}

TEST_F(EmojiStore, AConflictIsMergedAndSentOnceMore)
{
    await(store().addPack("a"));
    changeElsewhere({{"b"}, {"emoji:👍"}});
    // The store still builds on the state before "b" arrived. The merge puts the server's "b"
    // first and then "c", "a"; the local list stays as the user set it until a later load.
    await(store().setInstalledPackIds({"c", "a"}));
    EXPECT_EQ(onServer(), (EmojiCollections{{"b", "c", "a"}, {"emoji:👍"}}));
    EXPECT_THAT(store().local().installedPackIds, ElementsAre("c", "a"));

    server.clearLogs();
    const auto conflict =
        server.as("alice").put("/user/emoji-store", {{"base_updated_at", "2001-01-01T00:00:00Z"}});
    // Five conflicts are ready but two requests are made, so it is the store that stops after one
    // repeat and not the supply of answers.
    server.faults().answerWith("PUT /user/emoji-store", conflict, 5);
    await(store().setInstalledPackIds({"d"}));
    EXPECT_EQ(server.requestCount("PUT /user/emoji-store"), 2);

    // The server keeps no more than a client would.
    QJsonArray tooMany;
    while (tooMany.size() < 201)
        tooMany.append(QString::number(tooMany.size()));
    EXPECT_EQ(server.as("alice").put("/user/emoji-store", {{"installed_pack_ids", tooMany}}).code(), 400);
    EXPECT_EQ(server.as("alice").put("/user/emoji-store", {{"custom_emojis", QJsonArray{"x"}}}).code(), 400);
}

TEST_F(EmojiStore, ACustomEmojiIsCopiedUploadedAndDeletedAgain)
{
    const auto source = scratchFile("Cat.PNG", picture);
    const auto item = await(store().addCustomEmojiFromPath(source, always)).value();
    // The local copy keeps the letter case of the extension, .PNG, while the uploaded name below
    // carries .png.
    EXPECT_EQ(item.picture(), MediaReference::localFile(customEmojiFolder() + "/emoji_" + item.id + ".PNG"));
    EXPECT_EQ(storedAt(item.remoteUrl), picture);
    EXPECT_THAT(server.requests("POST /upload/image").value(0).part("file").fileName.toStdString(),
                MatchesRegex("custom_emoji_[0-9]+\\.png"));
    EXPECT_EQ(onServer(), (EmojiCollections{{}, {"custom:" + item.id}, {item}}));

    // The store has not seen this pack. Deleting the emoji must take away the item and its
    // "custom:" favourite and leave the pack alone.
    changeElsewhere({{"added elsewhere"}, {"custom:" + item.id}, {item}});
    await(store().deleteCustomEmojis({item.id}));
    EXPECT_EQ(onServer(), EmojiCollections{{"added elsewhere"}});
    EXPECT_THAT(ownFiles(), IsEmpty());

    // A refused upload still gives an item, only without an address. A source that does not exist
    // gives none.
    server.faults().answerWith("POST /upload/image", Response::envelope(403, "no"));
    EXPECT_THAT(await(store().addCustomEmojiFromPath(source, always)),
                Optional(Field(&CustomEmojiItem::remoteUrl, "")));
    EXPECT_EQ(await(store().addCustomEmojiFromPath(scratchPath("missing.png"), always)), std::nullopt);
}

TEST_F(EmojiStore, APathFromTheServerNeverReachesAnotherFile)
{
    const auto secret = scratchFile("secret.png", picture);
    const auto folder = ensureDirectory(customEmojiFolder());
    QFile::link(secret, folder + "/link.png");
    const QString address = ApiConfig::origin() + "/uploads/emoji/a.png";
    // The first path lies outside the folder. The second begins with the folder's name but climbs
    // out through "..", so comparing beginnings would not do. The third is a link inside the
    // folder that points outside, and the fourth names no file. All four have to fall back to the
    // address.
    changeElsewhere({.customEmojis = {{"1", secret, address},
                                      {"2", folder + '/' + QDir(folder).relativeFilePath(secret), address},
                                      {"3", folder + "/link.png", address},
                                      {"4", folder + "/missing.png", address}}});

    EXPECT_THAT(await(store().loadAll()).customEmojis,
                AllOf(SizeIs(4), Each(Property(&CustomEmojiItem::picture, MediaReference::remote(address)))));
    EXPECT_TRUE((CustomEmojiItem{"5", secret}.picture().isEmpty()));
    // Deleting removes local files as well, so the same paths must not lead it to the secret
    // picture.
    await(store().deleteCustomEmojis({"1", "2", "3", "4"}));
    EXPECT_EQ(contentOf(secret), picture);
}

TEST_F(EmojiStore, NothingOfOneAccountReachesAnother)
{
    const auto item = await(store().addCustomEmojiFromPath(scratchFile("a.png", picture), always)).value();
    // Numbers 35 to 39 repeat "0" to "4", which move to the front instead of appearing twice. The
    // 30 that stay are 4 to 0 and then 34 down to 10.
    for (int number = 0; number < 40; ++number)
        store().addRecentEmoji(QString::number(number % 35));
    EXPECT_THAT(store().recentEmojis().mid(0, 6), ElementsAre("4", "3", "2", "1", "0", "34"));
    EXPECT_THAT(store().recentEmojis(), SizeIs(30));

    switchTo("bob");
    await(store().toggleFavoriteEmoji("😂"));
    EXPECT_EQ(onServer("bob"), (EmojiCollections{{}, {"emoji:😂"}}));
    EXPECT_THAT(store().recentEmojis(), IsEmpty());
    // The item is alice's and unchanged; its path counts only while her folder is the current one,
    // as the switch back shows.
    EXPECT_FALSE(item.hasLocalPath());

    switchTo("alice");
    EXPECT_THAT(store().local().customEmojis, ElementsAre(Property(&CustomEmojiItem::hasLocalPath, true)));
}

TEST_F(EmojiStore, MessagesBecomeFavouritesOnlyWhileWanted)
{
    // Adding is not toggling: the second round succeeds too and leaves the one code in place.
    for (int round = 0; round < 2; ++round)
        EXPECT_TRUE(await(addMessageEmoji({.content = " 😂"}, always)));
    EXPECT_THAT(onServer().favoriteCodes, ElementsAre("emoji:😂"));

    const auto photo = [&](const QByteArray& bytes) {
        return MessageItem{.type = MessageItemType::image, .mediaUrl = hosted("images", "a.png", bytes)};
    };
    EXPECT_FALSE(await(addMessageEmoji(photo("no picture"), always)));
    // The answer turns to no once the named request has reached the server, so the work is given
    // up at the download, at the upload and at the store's load in turn. Clearing the logs makes
    // each round begin with a yes.
    for (const auto* step : {"GET /uploads/*", "POST /upload/image", "GET /user/emoji-store"}) {
        server.clearLogs();
        EXPECT_FALSE(await(addMessageEmoji(photo(picture), [&] { return server.requestCount(step) == 0; })));
    }
    EXPECT_THAT(ownFiles(), IsEmpty());

    EXPECT_TRUE(await(addMessageEmoji(photo(picture), always)));
    EXPECT_EQ(storedAt(onServer().customEmojis.value(0).remoteUrl), picture);
    EXPECT_EVENTUALLY(temporaryFiles(), IsEmpty());
}

TEST_F(EmojiStore, TheFirstCatalogueHoldsForTheRun)
{
    // An answer of the wrong shape is asked for once more, over a fresh connection; both are refused here.
    server.faults().answerWith("GET /user/emoji-store/catalog", QJsonObject{{"list", "none"}}, 2);
    EXPECT_EQ(await(packCatalogProvider().loadPackCatalog()), StickerPack::builtIn());
    // The fallback is remembered like a served catalogue, so this call adds nothing to the two
    // requests.
    EXPECT_EQ(await(packCatalogProvider().loadPackCatalog()), StickerPack::builtIn());
    EXPECT_EQ(server.requestCount("GET /user/emoji-store/catalog"), 2);

    // The new container has no remembered catalogue, and both wrong answers are used up, so this
    // load reaches the server's real one.
    restartContainer();
    become("alice");
    const auto served = await(packCatalogProvider().loadPackCatalog());
    EXPECT_THAT(served, Contains(Field(&StickerPack::id, "weekend")));
    // The server offers the built-in packs as the application has them, so a pack looks the same whichever
    // answered.
    EXPECT_EQ(served.mid(0, StickerPack::builtIn().size()), StickerPack::builtIn());
}

} // namespace
} // namespace jorvex
