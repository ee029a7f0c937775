/*
 * Drives the favorites page through the real window while writing its data directly through the
 * favorites service. The page is already open when the messages are stored, so the refresh click
 * is what brings them in. The steps build on each other: three saved messages become two after a
 * confirmed delete and one after a swipe.
 */
#include "domain/chat/favorites/FavoriteMessageService.h"
#include "support/journey/Journey.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace jorvex {
namespace {

class Favorites : public Journey {
protected:
    static void save(const QString& id, const QString& text, MessageItemType type = MessageItemType::text)
    {
        MessageItem message{.id = id, .chatId = "c1", .type = type, .content = text};
        message.senderName = "Bob";
        message.createdAt = Clock::now();
        favoriteMessageServiceProvider().toggleFavorite(message, "Bob");
    }

    // The drag covers half the window's width: in a window 1000 wide it runs from x = 750 through
    // 500 to 250. The stop halfway makes it a movement rather than one jump.
    void swipeAway(const QString& target)
    {
        // From the middle of the row, away from its buttons, more than a third of its width.
        const QPoint from(window().width() * 3 / 4, int(rectOf(target).center().y()));
        const QPoint to = from - QPoint(window().width() / 2, 0);
        QTest::mousePress(&window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&window(), (from + to) / 2);
        QTest::mouseMove(&window(), to);
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, to);
    }
};

TEST_F(Favorites, ListCopyAndRemoveWithAndWithoutAsking)
{
    signIn("alice");
    router().push("/favorites");
    item("No saved messages yet");

    save("m1", "Sunday at nine");
    save("m2", "the second one");
    save("m3", "third");
    click("favoritesRefresh");
    item("Favorites (3)");
    screenshots("favorites");

    click("favoriteRows > Sunday at nine");
    EXPECT_EVENTUALLY(QGuiApplication::clipboard()->text(), "Sunday at nine");
    item("Favorite content copied");

    click("favoriteRows > favoriteRow > favoriteDelete");
    item("Delete this favorite?\n\nSunday at nine");
    click("Cancel");
    item("Favorites (3)");
    click("favoriteRows > favoriteRow > favoriteDelete");
    click("Delete");
    item("Favorites (2)");
    EXPECT_FALSE(shows("favoriteRows > Sunday at nine"));

    // No click on Delete follows here, so the count can drop to one only if the swipe removes the
    // row without asking.
    swipeAway("favoriteRows > the second one");
    item("Favorites (1)");
    // Asks the service as well, since the page's count alone would not prove that the removals
    // were stored.
    EXPECT_EQ(favoriteMessageServiceProvider().loadFavorites().size(), 1);
}

} // namespace
} // namespace jorvex
