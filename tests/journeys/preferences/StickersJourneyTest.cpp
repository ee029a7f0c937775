/*
 * Uninstalls and installs sticker packs and follows the list of installed ids in two places: the
 * local store and the last write that the server received. The pages show packs, but the stored
 * list may also hold ids that they do not count, and every change must carry those along.
 */
#include "core/router/Router.h"
#include "core/utils/AccountPreferences.h"
#include "domain/emoji/EmojiStoreService.h"
#include "support/journey/Journey.h"

#include <QJsonDocument>

namespace jorvex {
namespace {

using Stickers = Journey;

TEST_F(Stickers, AChangeWritesThatPackAloneAndKeepsWhatTheStoreInstalled)
{
    signIn("alice");
    auto& store = emojiStoreProvider();
    // Three ids are stored, yet the heading below counts 2. The third, store_pack_9, must still be
    // there after each change.
    await(store.setInstalledPackIds({"animated_faces", "animated_animals", "store_pack_9"}));
    // The last that the server was told.
    const auto serverIds = [&] {
        // Before the first write the body is empty, which parses to an empty list, so the check
        // can poll from the start.
        const auto writes = server.requests("PUT /user/emoji-store");
        const auto body =
            QJsonDocument::fromJson(writes.isEmpty() ? QByteArray() : writes.last().body).object();
        return body["installed_pack_ids"].toVariant().toStringList();
    };

    router().push("/settings/stickers");
    EXPECT_EQ(textOf("installedHeading"), "Installed (2)");
    screenshots("stickers");
    click("packOptions-animated_faces");
    click("Uninstall");
    EXPECT_EVENTUALLY(textOf("installedHeading"), "Installed (1)");
    EXPECT_THAT(store.local().installedPackIds, ElementsAre("animated_animals", "store_pack_9"));
    EXPECT_EVENTUALLY(serverIds(), ElementsAre("animated_animals", "store_pack_9"))
        << "the uninstall reaches the server";

    click("stickerTab1");
    screenshots("stickers-discover");
    click("pack-animated_nature");
    item("stickerPackPage");
    screenshots("sticker-pack");
    click("installPack");
    waitUntilGone("stickerPackPage");
    // The new pack goes to the end, and the order of the others is kept.
    EXPECT_EVENTUALLY(store.local().installedPackIds,
                      ElementsAre("animated_animals", "store_pack_9", "animated_nature"));

    click("stickerTab0");
    click("emoji_suggestions");
    EXPECT_EQ(accountPreferencesProvider().boolean("emoji_suggestions"), false);
}

} // namespace
} // namespace jorvex
