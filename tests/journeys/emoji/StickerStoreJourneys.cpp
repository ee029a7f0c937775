/*
 * Follows sticker packs and self-made emoji through the store page, the conversation's panel, the
 * server's copy and a second client of the same user. The fixture gives Alice a chat with Bob in
 * which the panel can be opened. dragRow and tilt feed mouse and wheel events straight to the
 * window, while installedOnServer and customIds read the two places that a change has to reach:
 * the server's store and the client's own copy. Changing clients means changing the profile
 * directory, so useClient stops the running one first.
 */
#include "domain/emoji/EmojiStoreService.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"

#include <QTest>

namespace jorvex {
namespace {

class StickerStore : public Journey {
protected:
    StickerStore() { server.as("bob").sendText(chatId, "Hello"); }

    void openPanel()
    {
        openChat("Bob");
        click("composer > Emoji");
        item("emoji-grid > 😂");
    }

    /// Starts this device's client, or her other one, as alice: signed in anew, or as she left it.
    void useClient(const QString& profile, bool isNew)
    {
        // The order matters: the running client is stopped before the profile directory changes,
        // and the container is restarted only afterwards. The language is set again because the
        // tests find many items by their English labels.
        stopClient();
        qputenv("JORVEX_PROFILE_DIR", scratchPath(profile).toUtf8());
        restartContainer();
        setLanguage(AppLanguage::en);
        if (isNew) {
            signIn("alice");
        } else {
            // No sign-in here: the list pane appears only if the profile still holds the session
            // from its earlier run.
            startClient();
            item("listPane");
        }
    }

    QStringList installedOnServer()
    {
        // Asks the server directly, past the client, so the answer shows what was really pushed. A
        // missing field reads as an empty list.
        const auto stored = accepted(server.as("alice").get("/user/emoji-store"));
        return stored["installed_pack_ids"].toVariant().toStringList();
    }

    /// Drags a row's handle by so many rows, in small steps as a hand would.
    void dragRow(const QString& handle, double rows)
    {
        const auto start = rectOf(handle).center().toPoint();
        // A row counts as 64 pixels, so 1.6 rows make int(102.4) = 102. The loop below multiplies
        // before it divides, giving offsets of 12, 25, 38 and so on, with the last step exactly on
        // 102, where the button is released.
        const int distance = int(rows * 64);
        QTest::mousePress(&window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&window(), start + QPoint(0, distance * step / 8));
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, start + QPoint(0, distance));
    }

    /// Sideways steps of the wheel over the target; negative ones go right.
    void tilt(const QString& target, int steps)
    {
        const auto point = rectOf(target).center();
        // The steps go into the horizontal angle only: -1 becomes (-120, 0). The event lives on
        // the stack, so it is sent and handled at once rather than posted.
        QWheelEvent event(point, window().mapToGlobal(point), {},
                          {steps * QWheelEvent::DefaultDeltasPerStep, 0}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window(), &event);
    }

    static QStringList customIds()
    {
        QStringList ids;
        for (const auto& item : emojiStoreProvider().local().customEmojis)
            ids.append(item.id);
        return ids;
    }

    const QString chatId = server.as("bob").chatWith("alice");
};

TEST_F(StickerStore, APackAddedInTheStoreShowsInThePanelAtOnceAfterARestartAndOnHerOtherClient)
{
    accepted(server.as("alice").put("/user/emoji-store", EmojiCollections{{"animated_animals"}}.toJson()));
    // Her other client has synced before she adds the pack.
    useClient("other client", true);
    openPanel();
    item("emoji-tabs > Animated Animals");
    // The starting point for the end of the test: this client has not seen the second pack, so it
    // can get it later only by syncing.
    EXPECT_FALSE(shows("emoji-tabs > Animated Faces"));

    useClient("profile", true);
    openPanel();
    click("Emoji Store");
    item("EmojiStorePage > Sticker Store");
    EXPECT_EVENTUALLY(shows("storePack-weekend"), true);
    for (const auto* id :
         {"animated_faces", "animated_animals", "animated_nature", "animated_gestures", "animated_symbols"})
        item(QString("storePack-") + id);
    screenshots("sticker-store");

    // The translations are not searched; the stored Chinese names are.
    fill("packSearch", "faces");
    waitUntilGone("storePack-animated_faces");
    fill("packSearch", "动态");
    item("storePack-animated_faces");
    // This pack's absence shows that the search filters at all; the one found above would also
    // show in an unfiltered list.
    EXPECT_FALSE(shows("storePack-weekend"));
    fill("packSearch", "");
    item("storePack-weekend");

    EXPECT_EQ(textOf("packButton-animated_animals"), "Added");
    click("packButton-animated_faces");
    EXPECT_EVENTUALLY(textOf("packButton-animated_faces"), "Added");
    // The added pack goes to the end of the stored list, behind the one that was there.
    EXPECT_EVENTUALLY(installedOnServer(), ElementsAre("animated_animals", "animated_faces"));
    click("storeTabs > My Stickers");
    item("installedPack-animated_faces");
    screenshots("sticker-store-mine");

    press(Qt::Key_Escape);
    waitUntilGone("EmojiStorePage");
    // The panel is not opened again: it was still there under the store page and must have taken
    // up the new pack by itself.
    item("emoji-tabs > Animated Faces");

    // After a restart the device's own copy shows it, even while the server does not answer.
    server.faults().answerWith("GET /user/emoji-store", devserver::Response::envelope(503, "busy"), 100);
    // The fault is set before the restart, so the new client's first read already meets the 503.
    restartClient();
    openPanel();
    item("emoji-tabs > Animated Faces");
    server.faults().clear();

    // The session is resumed, not signed in anew: the same client that had synced before the pack
    // was added must catch up.
    useClient("other client", false);
    openPanel();
    item("emoji-tabs > Animated Faces");
}

TEST_F(StickerStore, PacksAreReorderedByDragAndRemovedFromTheirSheetOrTheirRow)
{
    signIn("alice");
    // Three ids are stored, but only two have a row, since the catalogue does not know
    // "retired_pack".
    await(emojiStoreProvider().setInstalledPackIds({"animated_nature", "retired_pack", "animated_symbols"}));
    router().push("/emoji-store?tab=1");
    item("installedPack-animated_symbols");
    EXPECT_FALSE(shows("installedPack-retired_pack")) << "a pack that the catalogue lost";

    dragRow("dragPack-animated_nature", 1.6);
    // The visible packs change places around the hidden one, which keeps the middle. Sending only
    // the visible rows would have dropped it from the list.
    EXPECT_EVENTUALLY(installedOnServer(),
                      ElementsAre("animated_symbols", "retired_pack", "animated_nature"));
    EXPECT_LT(rectOf("installedPack-animated_symbols").y(), rectOf("installedPack-animated_nature").y());

    click("removePack-animated_nature");
    waitUntilGone("installedPack-animated_nature");
    EXPECT_EVENTUALLY(installedOnServer(), ElementsAre("animated_symbols", "retired_pack"));

    // The sheet's heart marks the pack's emoji, not the pack.
    click("storeTabs > Store");
    click("storePack-animated_symbols");
    item("stickerPackSheet > Hearts and symbol animations");
    screenshots("sticker-pack-sheet");
    click("favoritePreview");
    EXPECT_EVENTUALLY(emojiStoreProvider().local().favoriteCodes, Contains("emoji:❤️"));
    EXPECT_EVENTUALLY(item("favoritePreview").property("iconName"), "favorite");
    // The sheet offers "Remove" because the pack is installed. After that the sheet closes, and
    // the pack's row in the store offers "Add" again.
    EXPECT_EQ(textOf("packSheetButton"), "Remove");
    click("packSheetButton");
    waitUntilGone("stickerPackSheet");
    EXPECT_EQ(textOf("packButton-animated_symbols"), "Add");
    EXPECT_EVENTUALLY(installedOnServer(), ElementsAre("retired_pack"));

    click("storeTabs > My Stickers");
    // The stored list still holds "retired_pack", yet the page counts as empty, because no
    // installed pack is left that it can show.
    item("No sticker packs added yet. Open the store to add one.");
    screenshots("sticker-store-no-packs");
}

TEST_F(StickerStore, OwnEmojiAreMadeFromAPictureReorderedAndDeletedByChoice)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto red = writeFile("red.png", encodedPicture({64, 64}, Qt::red));
    const auto blue = writeFile("blue.png", encodedPicture({64, 64}, Qt::blue));
    signIn("alice");
    router().push("/emoji-store?tab=5");
    // The address asks for a tab beyond the last one, and the page shows the store with its search
    // field instead.
    item("packSearch");
    // The tabs turn by a sideways tilt of the wheel, one a step, and stop at the last.
    for (int step = 0; step < 3; ++step)
        tilt("storeBody", -1);
    // Two steps lead from the store over My Stickers to Create; the third must change nothing. One
    // step back then lands on My Stickers.
    item("No custom emoji yet");
    tilt("storeBody", 1);
    item("No sticker packs added yet. Open the store to add one.");
    click("storeTabs > Create");
    item("No custom emoji yet");
    screenshots("sticker-store-no-custom");

    click("createFromAlbum");
    // The chooser has no files yet, which stands for a cancelled dialog. Its request is awaited
    // first, as the check for silence below would prove nothing before the dialog had been asked
    // for.
    EXPECT_EVENTUALLY(chooser.requests.size(), 1);
    EXPECT_FALSE(shows("Could not add emoji. Please try again.")) << "a cancelled dialog says nothing";
    for (const auto& picture : {red, blue}) {
        chooser.files = {picture};
        click("createFromAlbum");
        item("Added to favorite emoji");
        // The count is awaited in each round, so the second picture is not added before the first
        // has its place.
        EXPECT_EVENTUALLY(customIds().size(), picture == red ? 1 : 2);
    }
    // The newest comes first: the blue one, made last, is made[0], and the red one is made[1]. The
    // ids and the path below rely on this copy from before the drag.
    const auto made = emojiStoreProvider().local().customEmojis;
    EXPECT_EQ(made[0].path.section('.', -1), "png");
    item("customEmoji-0 > Custom Emoji 1");
    screenshots("sticker-store-custom");

    // The first is dragged below the second: the order is second, first, and the numbers follow the places.
    dragRow("customEmoji-0 > drag_indicator", 1.6);
    EXPECT_EVENTUALLY(customIds(), ElementsAre(made[1].id, made[0].id));
    const auto firstPicture = [&] {
        const auto row = rectOf("customEmoji-0");
        // A point inside the picture at the row's left end, at half the row's height. Item
        // positions are in logical units but the grabbed image is in device pixels, hence the
        // ratio: at a ratio of 2, a point at (40, 100) is read at (80, 200).
        const QPointF picture(row.left() + 37, row.center().y());
        return window().grabWindow().pixelColor((picture * window().devicePixelRatio()).toPoint()).name();
    };
    // Scaling may round a channel by one.
    EXPECT_EVENTUALLY(firstPicture().toStdString(), MatchesRegex("#f[ef]0[01]0[01]")) << "the red one leads";

    click("organize");
    EXPECT_FALSE(item("deleteSelected").isEnabled());
    click("customEmoji-0");
    EXPECT_TRUE(item("deleteSelected").isEnabled());
    // Two clicks: the first leaves organising, the second enters it again with nothing chosen.
    click("organize");
    click("organize");
    EXPECT_FALSE(item("deleteSelected").isEnabled()) << "leaving organising forgets the choice";
    // Since the drag, the second place holds made[0], so that is the one deleted and made[1]
    // stays.
    click("customEmoji-1");
    screenshots("sticker-store-organizing");
    click("deleteSelected");
    EXPECT_EVENTUALLY(customIds(), ElementsAre(made[1].id));
    // Deleting does not leave organising: the button still reads "Done", and with the chosen row
    // gone there is nothing to delete.
    EXPECT_EQ(textOf("organize"), "Done");
    EXPECT_FALSE(item("deleteSelected").isEnabled());
    EXPECT_FALSE(QFile::exists(made[0].path));

    // This file was never written. Unlike the cancelled dialog, a picture that cannot be read must
    // be reported.
    chooser.files = {scratchPath("gone.png")};
    click("createFromAlbum");
    item("Could not add emoji. Please try again.");
}

} // namespace
} // namespace jorvex
