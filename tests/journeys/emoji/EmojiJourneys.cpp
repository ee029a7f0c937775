/*
 * Drives the emoji panel of a conversation and compares it with what the server stores and what
 * the other side receives. The fixture gives Alice and Bob a chat with one message before each
 * test, so "Hello" comes first in the lists and counts below. The tests cover the panel's place in
 * the window, a large pack together with favourites and recents, and a picture emoji that a second
 * client profile gets from the server.
 */
#include "domain/emoji/EmojiStoreService.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "tools/devserver/model/Memberships.h"

#include <QTest>

namespace jorvex {
namespace {

class EmojiPanel : public Journey {
protected:
    // chatId can be used here although it is declared last, because member initialisers run before
    // the constructor's body.
    EmojiPanel() { server.as("bob").sendText(chatId, "Hello"); }

    void openPanel()
    {
        openChat("Bob");
        click("composer > Emoji");
        item("emoji-grid > 😂");
    }

    // Holds the button until the hold has taken effect, not for a fixed time: the release waits
    // for one more PUT of the store. The count is read before the press, so earlier pushes do not
    // matter and a quick one is not missed. A hold that stores nothing fails here.
    void hold(const QString& target)
    {
        const auto point = rectOf(target).center().toPoint();
        const auto pushes = server.requestCount("PUT /user/emoji-store");
        QTest::mousePress(&window(), Qt::LeftButton, {}, point);
        EXPECT_EVENTUALLY(server.requestCount("PUT /user/emoji-store"), pushes + 1);
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, point);
    }

    QJsonObject stored() { return accepted(server.as("alice").get("/user/emoji-store")); }
    const std::deque<devserver::Message>& messages() { return server.chat(chatId).messages; }

    const QString chatId = server.as("bob").chatWith("alice");
};

TEST_F(EmojiPanel, OpensBesideTheComposerWithinTheConversation)
{
    signIn("alice");
    resize(800, 600);
    openPanel();
    const auto panel = rectOf("emojiPanel");
    const auto pane = rectOf("conversationPane");
    EXPECT_TRUE(pane.contains(panel)) << panel.x() << " not within " << pane.x();
    EXPECT_FALSE(panel.intersects(rectOf("listPane")));
    EXPECT_FALSE(panel.intersects(rectOf("rail")));
    // Compares left edges: the panel may start less than 20 to the right of its button.
    EXPECT_LT(panel.left() - rectOf("composer > Emoji").left(), 20);
    screenshots("emoji-panel-small-window");

    // In a window too low for its full height, as at 200% on a small screen, it is shorter rather than over
    // the toolbar.
    press(Qt::Key_Escape);
    resize(800, 460);
    click("composer > Emoji");
    const auto low = rectOf("emojiPanel");
    EXPECT_LE(low.bottom(), rectOf("composer > Emoji").top());
    EXPECT_GE(low.top(), 10);
}

TEST_F(EmojiPanel, APackOfFiveHundredCreatesOnlyWhatIsInView)
{
    QJsonArray files;
    // An even size appends a cat and an odd one a dog, which makes 250 cats and 249 dogs. The one
    // rocket after them is the 500th entry and marks the end of the pack.
    while (files.size() < 499)
        files.append(files.size() % 2 ? "dog.json" : "cat.json");
    files.append("rocket.json");
    const QJsonObject pack{{"id", "big"}, {"name", "Big"}, {"sticker_files", files}};
    server.faults().answerWith("GET /user/emoji-store/catalog", QJsonObject{{"list", QJsonArray{pack}}});
    // The catalogue answered above lists only "big", so "unknown" is an installed pack that the
    // client cannot find there.
    accepted(server.as("alice").put("/user/emoji-store", EmojiCollections{{"unknown", "big"}}.toJson()));
    devserver::grantMembership(server.backend(), server.user("alice"), devserver::membershipOffers[0]);
    signIn("alice");
    openPanel();
    item("emoji-tabs > 萌宠派对");

    hold("emoji-grid > 😉");
    EXPECT_EQ(stored()["favorite_codes"], QJsonValue(QJsonArray{"emoji:😉"}));
    item("emoji-grid > favorite-mark");
    screenshots("emoji-panel");

    click("emoji-tabs > Big");
    item("emoji-grid > 🐶");
    auto& grid = item("emoji-grid");
    EXPECT_EQ(grid.property("count"), 500);
    // The grid counts all 500 entries, while its content item holds only the delegates created so
    // far. Fewer than 45 of them shows that the rest wait until they are scrolled to.
    EXPECT_LT(grid.property("contentItem").value<QQuickItem*>()->childItems().size(), 45);
    // The rocket is the last entry and can be clicked only once the view has moved there and
    // created it.
    QMetaObject::invokeMethod(&grid, "positionViewAtEnd");
    click("emoji-grid > 🚀");
    EXPECT_EVENTUALLY(server.textsSeenBy("bob"), ElementsAre("Hello", "🚀"));
    // Only the emoji that was sent counts as recent; the one marked as a favourite above does not.
    EXPECT_THAT(emojiStoreProvider().recentEmojis(), ElementsAre("🚀"));

    click("emoji-tabs > Favorite emoji");
    // The same gesture that added the favourite takes it away again, and hold waits for that push
    // as well.
    hold("emoji-grid > 😉");
    waitUntilGone("emoji-grid > 😉");
    click("emoji-grid > Create");
    EXPECT_EVENTUALLY(router().location(), "/emoji-store?tab=2");
}

TEST_F(EmojiPanel, ACustomEmojiMadeHereIsSentFromASecondClient)
{
    QFile source(scratchPath("mine.png"));
    // Unbuffered, because the file stays open while the client reads it by name: the bytes must
    // have left this object by then.
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    source.write(encodedPicture({120, 90}, Qt::magenta));
    signIn("alice");
    await(emojiStoreProvider().toggleFavoriteEmoji("🦊"));
    await(emojiStoreProvider().toggleFavoriteEmoji("👍"));
    const auto made =
        await(emojiStoreProvider().addCustomEmojiFromPath(source.fileName(), [] { return true; }));
    ASSERT_TRUE(made);

    stopClient();
    // The directory changes between the stop of the first client and the restart of the container,
    // so the two clients do not share a profile.
    qputenv("JORVEX_PROFILE_DIR", scratchPath("second client").toUtf8());
    restartContainer();
    setLanguage(AppLanguage::en);
    signIn("alice");
    // The second profile starts with nothing of its own, so the favourites seen below must have
    // come from the server.
    ASSERT_EQ(emojiStoreProvider().local(), EmojiCollections());
    openPanel();
    click("emoji-tabs > Favorite emoji");
    const auto centre = rectOf("emoji-grid > Custom emoji").center().toPoint();
    // Scaling may round a channel by one.
    EXPECT_EVENTUALLY(window().grabWindow().pixelColor(centre).name().toStdString(),
                      MatchesRegex("#f[ef]0[01]f[ef]"));
    screenshots("emoji-favorites");

    click("emoji-grid > Custom emoji");
    // "Hello" is the first message and the emoji the second. The assertion stops the test here, as
    // back() would otherwise be the greeting.
    ASSERT_EVENTUALLY(messages(), SizeIs(2));
    // Only the path of the remote URL is compared, so the message may carry it with or without a
    // host.
    EXPECT_THAT(messages().back().content["media"]["url"].toString().toStdString(),
                EndsWith(QUrl(made->remoteUrl).path().toStdString()));
}

} // namespace
} // namespace jorvex
